/*
 * Drives a sidebar over a real store with clicks, list selections and drag data, then checks both
 * the store and the list. The source is row 0 and the app at index i is row i + 1, so numbers
 * shift by one between list and store. Questions go to a shared scripted prompter, whose answer
 * must be queued before the action that asks. The icon tests count the requests that reach a test
 * server, which shows from outside what was shared, cached or delayed.
 */
#include "EditorTestSupport.h"
#include "ImageServers.h"

#include "AppGridView.h"
#include "AppListModel.h"
#include "AppSidebar.h"
#include "IconRequests.h"
#include "ImageLoader.h"
#include "ScriptedPrompter.h"
#include "SourceStore.h"

#include <QListView>
#include <QMimeData>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace vantor;
using namespace vantor::test;

namespace {

// The store is declared before the sidebar built from it, so it also outlives it. The prompter is
// one shared instance, which SetUp() clears of alerts and answers from earlier tests.
class AppSidebarTest : public ::testing::Test {
protected:
    void SetUp() override { prompter.reset(); }

    // A store with apps of these names.
    void addApps(std::initializer_list<const char *> names)
    {
        store.update([&](Source &source) {
            for (const char *name : names) {
                StoreApp app = StoreApp::makeNew();
                app.name = name;
                app.bundleIdentifier = std::string("org.example.") + name;
                source.apps.push_back(app);
            }
        });
    }
    int selectedRow() const
    {
        // -1 stands for no selected row and for several, so a match with a row number also proves
        // that just one is selected.
        const QModelIndexList rows = sidebar->listView()->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.front().row() : -1;
    }
    std::vector<std::string> appNames() const
    {
        std::vector<std::string> names;
        for (const StoreApp &app : store.source().apps)
            names.push_back(app.name);
        return names;
    }
    void selectApp(int index) { store.setSelection(Selection::app(store.source().apps[size_t(index)].id)); }
    std::unique_ptr<QMimeData> rowData(const QByteArray &text)
    {
        auto data = std::make_unique<QMimeData>();
        data->setData(AppGridView::appRowMimeType(), text);
        return data;
    }

    ScriptedPrompter &prompter = ScriptedPrompter::instance();
    SourceStore store;
    std::unique_ptr<AppSidebar> sidebar = std::make_unique<AppSidebar>(store);
};

TEST_F(AppSidebarTest, TheSourceRowAloneWithTheButtonsOff)
{
    store.update([](Source &source) { source.name.clear(); });
    ASSERT_EQ(sidebar->model()->rowCount(), 1);
    EXPECT_EQ(sidebar->model()->index(0, 0).data().toString(), QStringLiteral("Source"));
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_FALSE(sidebar->addButton()->isEnabled());
    EXPECT_FALSE(sidebar->removeButton()->isEnabled());
    EXPECT_EQ(sidebar->addButton()->accessibleName(), QStringLiteral("plus"));
    EXPECT_EQ(sidebar->removeButton()->accessibleName(), QStringLiteral("minus"));
}

TEST_F(AppSidebarTest, SelectionGoesBothWaysAndAddAppendsANewApp)
{
    addApps({"One", "Two"});
    QListView *list = sidebar->listView();
    list->selectionModel()->setCurrentIndex(list->model()->index(2, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(store.selection(), Selection::app(store.source().apps[1].id));
    EXPECT_TRUE(sidebar->addButton()->isEnabled());
    EXPECT_TRUE(sidebar->removeButton()->isEnabled());

    selectApp(0);
    EXPECT_EQ(selectedRow(), 1);
    // An edit of the selected app keeps its row selected.
    store.updateSelectedApp([](StoreApp &app) { app.name = "Renamed"; });
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_EQ(sidebar->model()->index(1, 0).data().toString(), QStringLiteral("Renamed"));

    // Two apps are there, so the new one gets index 2 and row 3, and the selection moves to it
    // from row 1.
    QTest::mouseClick(sidebar->addButton(), Qt::LeftButton);
    EXPECT_EQ(appNames(), (std::vector<std::string>{"Renamed", "Two", "New App"}));
    EXPECT_EQ(selectedRow(), 3);
    EXPECT_EQ(store.selection(), Selection::app(store.source().apps[2].id));
    EXPECT_TRUE(store.isDirty());
}

TEST_F(AppSidebarTest, AHugeNameIsCutInItsRowAndInTheQuestion)
{
    addApps({"x"});
    // 4 MiB of text. The row and the question both keep the first 1,024 characters and add an
    // ellipsis, while the store keeps the whole name.
    const std::string huge(4 * 1024 * 1024, 'n');
    store.update([&](Source &source) { source.apps[0].name = huge; });
    sidebar->resize(260, 400);
    sidebar->show();
    QListView *list = sidebar->listView();
    const QModelIndex row = list->model()->index(1, 0);
    EXPECT_EQ(row.data(Qt::DisplayRole).toString(), QString(1024, QLatin1Char('n')) + QChar(0x2026));
    EXPECT_LE(list->visualRect(row).width(), list->viewport()->width()) << "the row is as wide as the list";

    selectApp(0);
    // The number is the position of the pressed button: 1 is Cancel, so the app is still there for
    // the last check.
    prompter.alertAnswers.push_back({1, false});
    sidebar->deleteSelectedApp();
    ASSERT_EQ(prompter.alerts.size(), 1u);
    EXPECT_EQ(prompter.alerts[0].text, "Delete “" + QString(1024, QLatin1Char('n')) + "…”?");
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both huge strings on a failure.
    EXPECT_TRUE(store.source().apps[0].name == huge);
}

TEST_F(AppSidebarTest, DeleteAsksFirst)
{
    addApps({"My App", ""});
    // The cases run in turn on one store, so their order counts: the two cancelled questions leave
    // both apps in place, and the deletion comes last.
    const struct {
        int app;
        int answer;
        QString question;
        std::vector<std::string> left;
    } cases[] = {
        {0, 1, QStringLiteral("Delete “My App”?"), {"My App", ""}},
        {1, 1, QStringLiteral("Delete this app?"), {"My App", ""}},
        {0, 0, QStringLiteral("Delete “My App”?"), {""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.question.toStdString());
        prompter.reset();
        selectApp(c.app);
        prompter.alertAnswers.push_back({c.answer, false});
        QTest::mouseClick(sidebar->removeButton(), Qt::LeftButton);
        ASSERT_EQ(prompter.alerts.size(), 1u);
        EXPECT_EQ(prompter.alerts[0].text, c.question);
        EXPECT_EQ(prompter.alerts[0].informativeText,
                  QStringLiteral("The app will be removed from the source. You can undo this with Edit ▸ Undo."));
        EXPECT_EQ(prompter.alerts[0].buttons, (QStringList{"Delete", "Cancel"}));
        EXPECT_EQ(appNames(), c.left);
        // Cancel keeps the row, so app 1 stays selected in row 2. Delete moves the selection to
        // the source in row 0, though another app is left; the step after the loop depends on
        // that.
        EXPECT_EQ(selectedRow(), c.answer == 0 ? 0 : c.app + 1);
    }
    // With the source selected there is nothing to delete.
    prompter.reset();
    sidebar->deleteSelectedApp();
    EXPECT_TRUE(prompter.alerts.empty());
    EXPECT_EQ(prompter.beeps, 1);
}

TEST_F(AppSidebarTest, DraggingMovesTheAppAndKeepsItSelected)
{
    addApps({"A", "B", "C", "D"});
    EXPECT_EQ(sidebar->dragData(0), nullptr); // the source row stays put
    // The caller owns the returned data. It carries the app's index as decimal text, so row 1
    // gives "0".
    std::unique_ptr<QMimeData> dragged(sidebar->dragData(1));
    ASSERT_NE(dragged, nullptr);
    EXPECT_EQ(dragged->data(AppGridView::appRowMimeType()), QByteArray("0"));

    // Dropped above row 4: the first app goes below the third.
    QListView *list = sidebar->listView();
    ASSERT_TRUE(sidebar->canDrop(list, 4, false));
    // The gap above row 4 is index 3 while A is still in the list. Taking A out of index 0 shifts
    // the gap to 2, so A ends at index 2, row 3.
    ASSERT_TRUE(sidebar->acceptDrop(*dragged, 4));
    EXPECT_EQ(appNames(), (std::vector<std::string>{"B", "C", "A", "D"}));
    EXPECT_EQ(store.selection(), Selection::app(store.source().apps[2].id));
    EXPECT_EQ(selectedRow(), 3);
}

TEST_F(AppSidebarTest, DropRules)
{
    addApps({"A", "B", "C"});
    QListView *list = sidebar->listView();
    AppGridView grid(&store);
    // The arguments are the view the drag comes from, a row, and whether the drop is onto that row
    // or above it. Three apps fill rows 1 to 3, so gaps 1 and 4 are the outermost ones open.
    EXPECT_FALSE(sidebar->canDrop(list, 2, true));             // onto a row
    EXPECT_FALSE(sidebar->canDrop(list, 0, false));            // above the source row
    EXPECT_FALSE(sidebar->canDrop(grid.collectionView(), 2, false)); // from the app grid
    EXPECT_FALSE(sidebar->canDrop(nullptr, 2, false));         // from another program
    EXPECT_TRUE(sidebar->canDrop(list, 1, false));
    EXPECT_TRUE(sidebar->canDrop(list, 4, false));             // below the last row

    // With three apps the valid indexes are 0 to 2, so "3" is one past the end, and the twenty
    // nines do not fit in 64 bits. A refused drop must leave the order as it was.
    for (const char *text : {"", "x", " 1", "1 ", "-1", "3", "99999999999999999999", "1.0"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(sidebar->acceptDrop(*rowData(text), 2));
        EXPECT_EQ(appNames(), (std::vector<std::string>{"A", "B", "C"}));
    }
    QMimeData other;
    other.setText(QStringLiteral("0"));
    EXPECT_FALSE(sidebar->acceptDrop(other, 2));
    // A leading plus is accepted: "+2" is C, and the gap above row 1 puts it first.
    EXPECT_TRUE(sidebar->acceptDrop(*rowData("+2"), 1));
    EXPECT_EQ(appNames(), (std::vector<std::string>{"C", "A", "B"}));
}

TEST_F(AppSidebarTest, IconsComeThroughTheSharedCacheOnce)
{
    ImageServer server;
    // The cache outlives a single test; an icon left in it would be returned at once, without the
    // request counted below.
    ImageLoader::shared().clearIcons();
    const std::string shared = server.url(QStringLiteral("/red.png")).toStdString();
    store.update([&](Source &source) {
        for (const char *icon : {"not a url", "", "x"}) {
            StoreApp app = StoreApp::makeNew();
            app.iconURL = icon;
            source.apps.push_back(app);
        }
        source.apps[1].iconURL = shared;
        source.apps[2].iconURL = shared;
    });
    // A text that is no web address keeps the placeholder and fetches nothing.
    EXPECT_EQ(sidebar->iconImage(QStringLiteral("not a url")), nullptr);
    const QString url = QString::fromStdString(shared);
    EXPECT_EQ(sidebar->iconImage(url), nullptr);
    EXPECT_EQ(sidebar->iconImage(url), nullptr); // asked twice while in flight
    // Each poll asks for the icon again, so the count of 1 also shows that repeated asking starts
    // no new download.
    ASSERT_TRUE(waitUntil([&] { return sidebar->iconImage(url) != nullptr; }));
    EXPECT_EQ(server.requests[QStringLiteral("/red.png")], 1);

    // A second sidebar finds it in the cache.
    AppSidebar other(store);
    EXPECT_NE(other.iconImage(url), nullptr);
    EXPECT_EQ(server.requests[QStringLiteral("/red.png")], 1);
}

// The sidebar and the grid of one document ask for the same icon as they
// first paint; it is downloaded once for both, and both are told.
TEST_F(AppSidebarTest, TheViewsOfOneDocumentFetchAnIconOnce)
{
    ImageServer server;
    ImageLoader::shared().clearIcons();
    const QString url = server.url(QStringLiteral("/red.png"));
    store.update([&](Source &source) {
        StoreApp app = StoreApp::makeNew();
        app.iconURL = url.toStdString();
        source.apps.push_back(app);
    });
    AppGridView grid(&store);
    EXPECT_EQ(sidebar->iconImage(url), nullptr);
    EXPECT_EQ(grid.iconImage(url), nullptr);
    ASSERT_TRUE(waitUntil([&] { return sidebar->iconImage(url) != nullptr; }));
    EXPECT_NE(grid.iconImage(url), nullptr);
    // Gives a second request, if there were one, time to reach the server before the count is
    // read.
    spin(100);
    EXPECT_EQ(server.requests[QStringLiteral("/red.png")], 1);
}

} // namespace

TEST(IconRetry, AFailedIconIsFetchedAgainOnlyAfterTheRetryDelay)
{
    ImageServer server;
    SourceStore store;
    IconRequests &icons = IconRequests::of(store);
    const QString missing = server.url(QStringLiteral("/missing.png"));
    const auto previous = IconRequests::retryDelay();
    // The delay is static and so applies beyond this test; the old value is put back at the end.
    // 400 ms leaves room to ask once within the delay and once after it.
    IconRequests::setRetryDelay(std::chrono::milliseconds(400));
    EXPECT_EQ(icons.icon(missing), nullptr);
    ASSERT_TRUE(waitUntil([&] { return server.requests[QStringLiteral("/missing.png")] == 1; }));
    // Lets the failed reply come back. With the request still in flight, asking again would prove
    // nothing about the delay.
    spin(50);
    EXPECT_EQ(icons.icon(missing), nullptr); // too soon: no new request
    // This makes about 150 ms since the request arrived, well under 400. The next wait brings it
    // to about 550, past the delay, so the call after it may fetch again.
    spin(100);
    EXPECT_EQ(server.requests[QStringLiteral("/missing.png")], 1);
    spin(400);
    icons.icon(missing);
    EXPECT_TRUE(waitUntil([&] { return server.requests[QStringLiteral("/missing.png")] == 2; }));
    IconRequests::setRetryDelay(previous);
}

// The Findings dock and Validate at scale, on the offscreen platform: what
// the panel lists, how it follows the document and what Validate shows.
#include "AppTestSupport.h"
#include "FindingsTestSupport.h"

#include "DocumentWindow.h"
#include "FindingsModel.h"
#include "FindingsPanel.h"
#include "Preferences.h"
#include "ScriptedPrompter.h"
#include "SourceStore.h"

#include <QAbstractItemModelTester>
#include <QDockWidget>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

using namespace vantor;
using namespace vantor::test;

namespace {

// Checks the findings model inside a window with its panel, alone on a store, and with link
// findings handed in by the test. The yardstick is FindingsModel::findingsOf, which validates the
// whole document afresh: however the model reaches its rows, they have to equal that result, with
// link rows after it. An edit does not change the rows at once. They follow from the event loop,
// on refresh(), or when watching resumes, so a test brings about one of these before it compares.
// In a window the model is watched while the dock is shown.
class FindingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedPrompter::instance().reset();
        Preferences::setSuppressGuidedSetup(true);
        ASSERT_TRUE(dir.isValid());
    }

    std::unique_ptr<DocumentWindow> openWindow(const std::string &bytes)
    {
        auto store = std::make_unique<SourceStore>();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. Later calls in the same test write over the same file.
        EXPECT_TRUE(store->load(QUrl::fromLocalFile(writeFile(dir, QStringLiteral("f.json"), bytes))));
        auto window = std::make_unique<DocumentWindow>(std::move(store));
        showActive(window.get());
        return window;
    }

    // Reads through index() and data() as a view does, so it checks what is shown and not just the
    // stored rows.
    static std::vector<std::string> messages(const FindingsModel &model)
    {
        std::vector<std::string> list;
        for (int row = 0; row < model.rowCount(); ++row)
            list.push_back(model.index(row, FindingsModel::MessageColumn).data().toString().toStdString());
        return list;
    }

    ScriptedPrompter &prompter = ScriptedPrompter::instance();
    QTemporaryDir dir;
};

TEST_F(FindingsTest, ListsEveryFindingWithItsAppAndTheCountAsValidateWordsIt)
{
    // Each app gives three findings here, the missing download being the one the last argument
    // adds: 2 * 3 = 6 rows, grouped by app.
    auto window = openWindow(sourceWithFindings(2, 2, true));
    window->findingsDock()->show();
    FindingsModel *model = window->findingsPanel()->model();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(messages(*model), (std::vector<std::string>{
                                    "App 0: developerName is required.",
                                    "App 0: iconURL is required.",
                                    "App 0 1.2 (7): downloadURL is required.",
                                    "App 1: developerName is required.",
                                    "App 1: iconURL is required.",
                                    "App 1 1.2 (7): downloadURL is required.",
                                }));
    // Rows 0 to 2 belong to App 0, so row 4 is the second of App 1.
    EXPECT_EQ(model->index(4, FindingsModel::AppColumn).data().toString(), "App 1");
    EXPECT_FALSE(model->index(0, FindingsModel::MessageColumn).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(window->findingsPanel()->summaryLabel()->text(), "6 issue(s), 6 error(s)");
    EXPECT_EQ(window->findingsDock()->windowTitle(), "Findings");
    EXPECT_EQ(window->findingsDock()->accessibleName(), "Findings");
    EXPECT_EQ(window->findingsPanel()->list()->accessibleName(), "Findings");
}

TEST_F(FindingsTest, FollowsEditsTypeSwitchesAndLoadsReplacingOnlyTheRowsThatDiffer)
{
    // Two findings for each app: rows 0 and 1 are App 0's, 2 and 3 App 1's, 4 and 5 App 2's.
    auto window = openWindow(sourceWithFindings(3));
    window->findingsDock()->show();
    FindingsModel *model = window->findingsPanel()->model();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QTreeView *list = window->findingsPanel()->list();
    // The user has selected the last finding.
    list->selectionModel()->setCurrentIndex(model->index(5, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The two spies tell a removal of single rows from a rebuilt list; a model reset would lose
    // the user's selection.
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);

    SourceStore &store = window->store();
    store.update([](Source &source) { source.apps[1].iconURL = "https://example.org/1.png"; });
    // Computed again once the event loop runs, not inside the edit.
    EXPECT_EQ(model->rowCount(), 6);
    QTRY_COMPARE(model->rowCount(), 5);
    ASSERT_EQ(removed.count(), 1);
    // The signal carries the parent, the first row and the last row. App 1's icon finding was row
    // 3, and nothing else may go.
    EXPECT_EQ(removed[0][1].toInt(), 3);
    EXPECT_EQ(removed[0][2].toInt(), 3);
    EXPECT_EQ(reset.count(), 0);
    // The selected finding moved up from row 5 to 4 and is still the current one.
    EXPECT_EQ(list->currentIndex().row(), 4);
    EXPECT_EQ(list->currentIndex().data().toString(), "App 2: iconURL is required.");

    store.setMode(AppMode::Tesk);
    // Fetches the messages anew on each call, since QTRY_VERIFY repeats the call until it holds or
    // time runs out.
    const auto lists = [&](const std::string &message) {
        const std::vector<std::string> all = messages(*model);
        return std::find(all.begin(), all.end(), message) != all.end();
    };
    QTRY_VERIFY(lists("Tesk: App 0 requires a marketplaceID."));

    // Another document is loaded into the same store, so the same window and model have to follow
    // it down to an empty list.
    ASSERT_TRUE(store.load(QUrl::fromLocalFile(writeFile(dir, QStringLiteral("lumen.json"), lumenSource))));
    QTRY_COMPARE(model->rowCount(), 0);
    EXPECT_EQ(window->findingsPanel()->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly)->isVisible(), false);
}

// The findings of an app are worked out again only when that app changed:
// whatever the edits between two computations, the rows are those of the
// whole document validated afresh.
TEST_F(FindingsTest, RowsWorkedOutAppByAppEqualTheWholeDocumentsAfterEveryKindOfEdit)
{
    // No window and no panel: only this test tells the model when to compute and whether it is
    // watched.
    SourceStore store;
    ASSERT_TRUE(store.load(QUrl::fromLocalFile(writeFile(dir, QStringLiteral("f.json"), sourceWithFindings(4)))));
    FindingsModel model(&store);
    // Goes by the app's present position. After a move or a deletion the same number can mean
    // another app.
    auto app = [&](size_t index) { return store.source().apps[index].id; };
    auto editApp = [&](size_t index, const std::function<void(StoreApp &)> &edit) {
        // updateSelectedApp() works on the selection, so the app has to be selected first.
        store.setSelection(Selection::app(app(index)));
        store.updateSelectedApp(edit);
    };
    const std::vector<std::pair<const char *, std::function<void()>>> edits{
        {"a finding mended", [&] { editApp(1, [](StoreApp &a) { a.developerName = "Dev"; }); }},
        {"a finding made", [&] { editApp(2, [](StoreApp &a) { a.iconURL.clear(); a.developerName.clear(); }); }},
        {"the app's name, which its rows show", [&] { editApp(0, [](StoreApp &a) { a.name = "Renamed"; }); }},
        {"two apps before one computation", [&] {
             // Both apps change before one computation, so a model that remembered only the last
             // changed app would keep old rows for this one.
             editApp(0, [](StoreApp &a) { a.developerName = "Dev"; });
             editApp(3, [](StoreApp &a) { a.name.clear(); });
         }},
        {"one app twice and the source", [&] {
             editApp(2, [](StoreApp &a) { a.developerName = "Dev"; });
             // noApp() says that this edit touched no app. Coming between two edits of the same
             // app, it must not make the model forget that app.
             store.update([](Source &s) { s.name.clear(); }, SourceChange::noApp());
             editApp(2, [](StoreApp &a) { a.versions.clear(); });
         }},
        {"a field as a step, undone", [&] {
             store.setAppField(QStringLiteral("Change Name"), app(1), &StoreApp::name, std::string());
             store.history().undo();
         }},
        {"apps moved", [&] { store.moveApp(0, 3); }},
        {"an app added", [&] { store.addApp(StoreApp::makeNew()); }},
        {"an app deleted", [&] { store.deleteApp(app(1)); }},
        {"the type switched", [&] { store.switchMode(store.mode() == AppMode::Tesk ? AppMode::Wend : AppMode::Tesk); }},
        {"every app without a hint", [&] { store.update([](Source &s) { for (StoreApp &a : s.apps) a.name += " x"; }); }},
    };
    // The edits build on each other in one store, and each runs twice: once followed by refresh(),
    // once while unwatched. Adding and deleting thus take the count from 4 apps to 6 and back to
    // 4.
    for (const auto &[what, edit] : edits) {
        edit();
        model.refresh();
        EXPECT_TRUE(model.rows() == FindingsModel::findingsOf(store)) << what;
        // Unwatched, the edits wait for the next look.
        model.setWatched(false);
        // The second run may set a value that is already there, such as "Dev" for the developer;
        // the model is still expected to be stale.
        edit();
        // Gives a queued computation its chance to run, so that being stale afterwards shows the
        // model really waits.
        QCoreApplication::processEvents();
        ASSERT_TRUE(model.isStale()) << what;
        model.setWatched(true);
        // No events run between resuming and comparing: setWatched(true) has to bring the rows up
        // to date before it returns.
        EXPECT_TRUE(model.rows() == FindingsModel::findingsOf(store)) << what << ", unwatched";
    }
}

TEST_F(FindingsTest, AnEmptyListSaysNoIssuesFound)
{
    auto window = openWindow(lumenSource);
    window->findingsDock()->show();
    QStringList shown;
    // Searches at every depth, so the comparison below also shows that the summary label is hidden
    // when there is nothing to count.
    for (QLabel *label : window->findingsPanel()->findChildren<QLabel *>())
        if (label->isVisible())
            shown << label->text();
    EXPECT_EQ(shown, QStringList{"No issues found"});
    EXPECT_FALSE(window->findingsPanel()->list()->isVisible());
}

TEST_F(FindingsTest, ValidateNamesTwentyFindingsAndLeavesTheRestToThePanel)
{
    struct Case {
        int apps;
        int lines;
        QString last;
        bool panelOpens;
    };
    // Each app has two findings. 10 apps give 20, and all are named. 11 give 22, so 20 are named
    // and one more line counts the other 2, which makes 21 lines. 2000 give 4000 and leave 3980.
    // The dock opens only where that last line points to it.
    const Case cases[] = {
        {10, 20, QStringLiteral("⛔️ App 9: iconURL is required."), false},
        {11, 21, QStringLiteral("…and 2 more in the Findings panel."), true},
        {2000, 21, QStringLiteral("…and 3980 more in the Findings panel."), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.apps);
        // Drops the alert of the case before, so that exactly one is expected each time.
        prompter.reset();
        auto window = openWindow(sourceWithFindings(c.apps));
        window->validate();
        ASSERT_EQ(prompter.alerts.size(), 1u);
        const QStringList lines = prompter.alerts[0].informativeText.split(QLatin1Char('\n'));
        // A single arg() fills both places: 11 apps read "22 issue(s), 22 error(s)".
        EXPECT_EQ(prompter.alerts[0].text, QStringLiteral("%1 issue(s), %1 error(s)").arg(2 * c.apps));
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines.front(), "⛔️ App 0: developerName is required.");
        EXPECT_EQ(lines.back(), c.last);
        EXPECT_EQ(window->findingsDock()->isVisible(), c.panelOpens);
        // The panel lists them all once it opens; hidden, it works out none.
        EXPECT_EQ(window->findingsPanel()->model()->rowCount(), c.panelOpens ? 2 * c.apps : 0);
    }
}

} // namespace

namespace {

// Sets four links for findings to point at: the source's icon, both apps' icons and the second
// app's download. Indexing versions[0] relies on makeNew() giving an app at least one version.
void makeLinkedSource(SourceStore &store)
{
    store.update([](Source &s) {
        s = Source::makeDefault();
        s.iconURL = "https://h/s.png";
        s.apps = {StoreApp::makeNew(), StoreApp::makeNew()};
        s.apps[0].iconURL = "https://h/a.png";
        s.apps[1].iconURL = "https://h/b.png";
        s.apps[1].versions[0].downloadURL = "https://h/b.ipa";
    });
}

// A link's finding named by its order.
FindingsModel::Row row(int order, const QUuid &app, const char *path, const char *address)
{
    FindingsModel::Row r;
    r.severity = Severity::Warning;
    // The order doubles as the message, so the joined messages of a list read as its order, such
    // as "1 2 3 5".
    r.message = QString::number(order);
    // A null ID means a field of the source itself.
    r.appID = app;
    r.link = true;
    r.linkOrder = order;
    r.linkPath = path;
    // The address that was checked. Together with the app and the path it ties the finding to one
    // value of one field.
    r.linkAddress = address;
    return r;
}

// The link rows, which come after the validator's.
QString linkMessages(const FindingsModel &model)
{
    QStringList list;
    bool links = false;
    for (int r = 0; r < model.rowCount(); ++r) {
        // Once a link row has been seen, the next row has to be one too.
        EXPECT_TRUE(!links || model.rows()[std::size_t(r)].link) << "a validator row after the links";
        links = model.rows()[std::size_t(r)].link;
        if (links) list << model.index(r, 0).data().toString();
    }
    return list.join(QLatin1Char(' '));
}

// Link findings as a check hands them over: in batches, in any order.
TEST(LinkFindings, GoInByTheirOrderAndLeaveWithTheirFieldsValue)
{
    SourceStore store;
    makeLinkedSource(store);
    FindingsModel model(&store);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.refresh();
    const Source &source = store.source();
    // The local name hides the function of the same name, hence the leading colons.
    const auto linkMessages = [&] { return ::linkMessages(model); };
    model.addLinkFindings({row(5, source.apps[1].id, "versions[0].downloadURL", "https://h/b.ipa"),
                           row(1, {}, "iconURL", "https://h/s.png")});
    model.addLinkFindings({row(3, source.apps[1].id, "iconURL", "https://h/b.png"),
                           row(0, {}, "website", "https://h/gone"), // no such field any more
                           row(2, source.apps[0].id, "iconURL", "https://h/a.png"),
                           row(9, source.apps[1].id, "iconURL", "https://h/changed.png")});
    // 2 and 3 came in the second batch and still go between 1 and 5. 0 is refused because its
    // field has no such value, 9 because its address is not the app's present icon.
    EXPECT_EQ(linkMessages(), QStringLiteral("1 2 3 5"));
    EXPECT_EQ(model.linkFindingCount(), 4);

    // Another field's edit keeps them; changing a link's value drops its
    // finding, and deleting an app drops its app's.
    store.update([](Source &s) { s.name = "Renamed"; });
    model.refresh();
    EXPECT_EQ(linkMessages(), QStringLiteral("1 2 3 5"));
    // This is the field finding 2 was about, so only that one goes.
    store.update([](Source &s) { s.apps[0].iconURL = "https://h/new.png"; });
    model.refresh();
    EXPECT_EQ(linkMessages(), QStringLiteral("1 3 5"));
    // Findings 3 and 5 belonged to the second app and leave with it.
    store.update([](Source &s) { s.apps.erase(s.apps.begin() + 1); });
    model.refresh();
    EXPECT_EQ(linkMessages(), QStringLiteral("1"));
    // Replaces the whole set where addLinkFindings() adds to it, so an empty list clears the
    // links.
    model.setLinkFindings({});
    EXPECT_EQ(linkMessages(), QString());
}

// While nobody watches, the validator waits and the list stays as it was;
// links' findings still go with a change of their field's value, even one
// changed back, and those that come meanwhile are shown once watched.
TEST(LinkFindings, UnwatchedTheyStillLeaveWithTheirFieldsValueWhileTheValidatorWaits)
{
    SourceStore store;
    makeLinkedSource(store);
    // The last argument starts the model unwatched, so it computes nothing on construction.
    FindingsModel model(&store, nullptr, false);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_TRUE(model.isStale());
    EXPECT_EQ(model.rowCount(), 0);
    model.setWatched(true);
    EXPECT_FALSE(model.isStale());
    EXPECT_EQ(model.rows(), FindingsModel::findingsOf(store));
    const Source &source = store.source();
    model.addLinkFindings({row(1, source.apps[0].id, "iconURL", "https://h/a.png"),
                           row(2, source.apps[1].id, "iconURL", "https://h/b.png")});
    // A copy, because the model's own rows change later and are compared with these.
    const std::vector<FindingsModel::Row> watchedRows = model.rows();

    model.setWatched(false);
    QSignalSpy changed(&model, &FindingsModel::findingsChanged);
    store.update([](Source &s) {
        s.name.clear();
        s.apps[0].iconURL = "https://h/new.png";
    });
    // Lets the model see the changed icon before it is changed back. Comparing only the values at
    // the start and the end would find no difference and keep finding 1.
    QCoreApplication::processEvents();
    store.update([](Source &s) { s.apps[0].iconURL = "https://h/a.png"; });
    QCoreApplication::processEvents();
    model.addLinkFindings({row(3, source.apps[1].id, "versions[0].downloadURL", "https://h/b.ipa")});
    QCoreApplication::processEvents();
    EXPECT_TRUE(model.isStale());
    EXPECT_EQ(changed.count(), 0);
    // Finding 1 is still listed and 3 is not yet: nothing a viewer could see moves while
    // unwatched.
    EXPECT_EQ(model.rows(), watchedRows);

    model.setWatched(true);
    EXPECT_FALSE(model.isStale());
    EXPECT_EQ(changed.count(), 1);
    // Both held-back changes show at once: 1 is gone although its old value is back, and 3 has
    // come in after 2.
    EXPECT_EQ(linkMessages(model), QStringLiteral("2 3"));
    std::vector<FindingsModel::Row> validatorRows = model.rows();
    // Cuts off the two link rows, 2 and 3, which stand at the end, and leaves the validator's.
    validatorRows.resize(validatorRows.size() - 2);
    EXPECT_EQ(validatorRows, FindingsModel::findingsOf(store));
    // The old rows without their links, 1 and 2, have to differ, because the source's name was
    // cleared meanwhile. This shows that the validator ran again and the equality above is not one
    // of unchanged rows.
    EXPECT_NE(validatorRows, std::vector<FindingsModel::Row>(watchedRows.begin(), watchedRows.end() - 2));
}

} // namespace

// Check Links as a person uses it, on an X server of its own: the menu item
// by its keys, the findings it adds, going to one, Cancel with the mouse and
// closing the window, against a real server on 127.0.0.1.
#include "AppTestSupport.h"
#include "RealInput.h"
#include "WebServer.h"

#include "AppDelegate.h"
#include "AppSidebar.h"
#include "DocumentWindow.h"
#include "FindingsModel.h"
#include "FindingsPanel.h"
#include "LinkCheck.h"
#include "Preferences.h"
#include "ScriptedPrompter.h"
#include "SourceStore.h"

#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// Picks the answer by path alone, so each link's outcome is fixed by the address a test puts in
// the source. Any path not named here, such as /gone.png or /header.png, is answered with 404.
WebAnswer byPath(const WebRequest &request)
{
    if (request.path == "/icon.png") return WebAnswer::of(200, "image/png");
    if (request.path == "/page.png") return WebAnswer::of(200, "text/html");
    if (request.path == "/app.ipa") return WebAnswer::of(200, "application/octet-stream");
    if (request.path.startsWith("/slow/")) return WebAnswer::of(200, "image/png", 4000);
    return WebAnswer::of(404);
}

// Each test opens a source whose links point at the local server, starts the check through the
// menu and then compares the findings panel with what byPath() answers. The server's request count
// shows from outside whether a check is still asking.
class LinkCheckHandsTest : public ::testing::Test {
protected:
    // The prompter is shared by the whole process, so what an earlier test left in it is cleared
    // first. The guided setup is suppressed before a window is opened.
    void SetUp() override
    {
        ScriptedPrompter::instance().reset();
        Preferences::setSuppressGuidedSetup(true);
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.isListening());
    }

    // The absolute address, used both in the source and in the expected findings, which quote it.
    std::string at(const QString &path) const { return server.url(path).toString().toStdString(); }

    // "Foo" with a missing icon, a page for a screenshot and a good download;
    // "Bar" with everything good; the source's header is missing. Or, with
    // `slow`, `slow` apps whose icons take seconds to answer.
    void open(int slow = 0)
    {
        std::string apps;
        // Adds one app to the JSON list, with a comma before all but the first. The shots argument
        // is spliced in between two members, so it must be empty or a whole member ending in a
        // comma.
        const auto app = [&](const std::string &name, const std::string &icon, const std::string &shots) {
            if (!apps.empty()) apps += ',';
            apps += R"({"name": ")" + name + R"(", "bundleIdentifier": "org.example.)" + name +
                    R"(", "developerName": "D", "localizedDescription": "x", "iconURL": ")" + icon + R"(",)" + shots +
                    R"( "versions": [{"version": "1.0", "buildVersion": "1", "date": "2024-01-01", "downloadURL": ")" +
                    at(QStringLiteral("/app.ipa")) + R"(", "size": 1}], "appPermissions": {"entitlements": [], "privacy": {}}})";
        };
        if (slow == 0) {
            app("Foo", at(QStringLiteral("/gone.png")), R"( "screenshots": [")" + at(QStringLiteral("/page.png")) + R"("],)");
            app("Bar", at(QStringLiteral("/icon.png")), "");
        }
        // Each slow icon has a path of its own, so no two of them share an address.
        for (int i = 0; i < slow; ++i)
            app("Slow" + std::to_string(i), at(QStringLiteral("/slow/%1.png").arg(i)), "");
        const std::string source = R"({"name": "Links", "headerURL": ")" + at(QStringLiteral("/header.png")) +
                                   R"(", "apps": [)" + apps + "]}";
        window = delegate.openFile(writeFile(dir, QStringLiteral("links.json"), source));
        // A failed ASSERT leaves only open(), not the test that called it.
        ASSERT_NE(window, nullptr);
        window->resize(1180, 860);
        showActive(window);
    }

    // The server's count once it has not moved for 200 ms (at most 3 s).
    int settledRequestCount() const
    {
        int count = server.requestCount();
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 3000) {
            QTest::qWait(200);
            const int now = server.requestCount();
            if (now == count)
                break;
            count = now;
        }
        return count;
    }

    FindingsPanel *panel() const { return window->findingsPanel(); }
    FindingsModel *model() const { return panel()->model(); }
    QTreeView *list() const { return panel()->list(); }

    // The row whose text equals the message in full, or -1 if there is none; the tests also use
    // the negative result to see that a finding has gone.
    int rowOf(const std::string &message) const
    {
        for (int row = 0; row < model()->rowCount(); ++row)
            if (model()->index(row, 0).data().toString().toStdString() == message)
                return row;
        return -1;
    }

    // Source ▸ Check Links, by the menu's key and the item's.
    void checkLinksFromTheMenu()
    {
        // Alt+S goes to the document window, but the open menu is a popup with a window of its
        // own, so the L has to be sent there. Waiting for the menu to show, and then to hide,
        // keeps each key from arriving too early.
        QTest::keyClick(windowOf(window), Qt::Key_S, Qt::AltModifier);
        QMenu *source = window->menuBar()->findChild<QMenu *>(QStringLiteral("sourceMenu"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return source->isVisible(); }));
        QTest::keyClick(windowOf(QApplication::activePopupWidget()), Qt::Key_L);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !source->isVisible(); }));
    }

    // Gives -1 unless exactly one row is selected. Row 0 is the source itself and the apps follow,
    // so Foo is row 1.
    int selectedSidebarRow() const
    {
        const QModelIndexList rows = window->sidebar()->listView()->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.front().row() : -1;
    }

    // Members are destroyed in reverse order, so the delegate goes before the server and the
    // directory that its document uses.
    QTemporaryDir dir;
    WebServer server{byPath};
    AppDelegate delegate;
    // Set by open() and not deleted here; the accessors above may only be called after it.
    DocumentWindow *window = nullptr;
};

TEST_F(LinkCheckHandsTest, TheMenuItemChecksTheLinksIntoTheFindingsAndAFindingLeadsToItsField)
{
    open();
    checkLinksFromTheMenu();
    EXPECT_TRUE(window->findingsDock()->isVisible());
    // Ten seconds instead of the default five of qWaitFor, as the whole check has to finish within
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel()->linkCheck()->isRunning(); }, 10000));
    // Foo has three links, Bar two and the source one, which makes six: the download that both
    // apps share counts for each. The two broken ones are the 404s; the screenshot that answers
    // with a page is a finding but is not counted as broken.
    EXPECT_EQ(panel()->linkStatusLabel()->text().toStdString(), "6 links checked, 2 broken");
    EXPECT_FALSE(panel()->linkProgressBar()->isVisible());

    const std::string header = "Source: headerURL answers 404 (" + at(QStringLiteral("/header.png")) + ")";
    const std::string icon = "Foo: iconURL answers 404 (" + at(QStringLiteral("/gone.png")) + ")";
    const std::string shot = "Foo: screenshots[0].imageURL answers with Content-Type text/html, not an image (" +
                             at(QStringLiteral("/page.png")) + ")";
    // The rows are waited for separately, so they may appear a little after the check has ended.
    // The source's finding comes first, then Foo's icon and screenshot.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model()->rowCount() == 3; }));
    EXPECT_EQ(rowOf(header), 0);
    EXPECT_EQ(rowOf(icon), 1);
    EXPECT_EQ(rowOf(shot), 2);
    EXPECT_EQ(model()->summary(), QStringLiteral("3 issue(s), 0 error(s)"));

    // A double-click on the icon's finding: Foo's form, its icon field focused.
    const QPoint iconRow = list()->visualRect(model()->index(rowOf(icon), 0)).center();
    QTest::mouseDClick(windowOf(window), Qt::LeftButton, {}, inWindow(list()->viewport(), iconRow));
    EXPECT_EQ(selectedSidebarRow(), 1);
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName().toStdString(), "tour.app.icon");

    // Return on the header's: the source's form, its header field.
    list()->setFocus(Qt::OtherFocusReason);
    list()->selectionModel()->setCurrentIndex(model()->index(rowOf(header), 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(windowOf(window), Qt::Key_Return);
    EXPECT_EQ(selectedSidebarRow(), 0);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "tour.source.header");
}

TEST_F(LinkCheckHandsTest, LinkFindingsStayThroughOtherEditsAndGoWhenTheirFieldChanges)
{
    open();
    checkLinksFromTheMenu();
    const std::string icon = "Foo: iconURL answers 404 (" + at(QStringLiteral("/gone.png")) + ")";
    // Both conditions matter: the icon's finding may be there while other links are still being
    // checked, and the row counts below need the final list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(icon) >= 0 && !panel()->linkCheck()->isRunning(); }, 10000));
    const QPoint iconRow = list()->visualRect(model()->index(rowOf(icon), 0)).center();
    // Brings up Foo's form, so that the name field found next is Foo's.
    QTest::mouseDClick(windowOf(window), Qt::LeftButton, {}, inWindow(list()->viewport(), iconRow));

    // Typing in Foo's name, a field without a link: the findings stay.
    QLineEdit *name = nameField(*window);
    click(name, name->rect().center());
    QTest::keyClick(windowOf(window), Qt::Key_End);
    QTest::keyClick(windowOf(window), 'd');
    // Tab leaves the field, and the new name is then waited for in the store.
    QTest::keyClick(windowOf(window), Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->store().selectedApp()->name == "Food"; }));
    // Gives the findings time to react to the edit; without the pause the count could be read
    // before anything had a chance to disappear.
    QTest::qWait(50);
    EXPECT_EQ(model()->rowCount(), 3);

    // Mending the icon's address takes its finding away, and only that one.
    auto *iconField = window->findChild<QWidget *>(QStringLiteral("tour.app.icon"));
    ASSERT_NE(iconField, nullptr);
    auto *iconEdit = qobject_cast<QLineEdit *>(iconField);
    // The named widget may be the line edit itself or one that contains it, so both are tried.
    if (!iconEdit) iconEdit = iconField->findChild<QLineEdit *>();
    ASSERT_NE(iconEdit, nullptr);
    click(iconEdit, iconEdit->rect().center());
    // Selects the old address, so that the first typed character replaces it.
    QTest::keyClick(windowOf(window), Qt::Key_A, Qt::ControlModifier);
    for (char c : at(QStringLiteral("/icon.png")))
        QTest::keyClick(windowOf(window), c);
    QTest::keyClick(windowOf(window), Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowOf(icon) < 0; }));
    EXPECT_EQ(model()->rowCount(), 2);
}

TEST_F(LinkCheckHandsTest, CancelStopsTheCheckAndClosingTheWindowDoesToo)
{
    // Twelve icons that answer late keep the check running long enough for the Cancel button to be
    // reached.
    open(12);
    checkLinksFromTheMenu();
    QPushButton *cancel = panel()->cancelLinkCheckButton();
    // At least two requests must have arrived, so that the cancel hits a check already at work.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cancel->isVisible() && server.requestCount() >= 2; }));
    EXPECT_TRUE(panel()->linkProgressBar()->isVisible());
    click(cancel, cancel->rect().center());
    // Nothing is waited for here: the check has to be stopped and the button hidden by the time
    // the click returns.
    EXPECT_FALSE(panel()->linkCheck()->isRunning());
    EXPECT_FALSE(cancel->isVisible());
    // The first 21 characters are exactly this phrase with its colon; what follows it is left
    // unchecked.
    EXPECT_EQ(panel()->linkStatusLabel()->text().left(21), QStringLiteral("Link check cancelled:"));
    // A request already on its way when Cancel was pressed may still reach
    // the server (it counts on a thread of its own); none may start after.
    const int asked = settledRequestCount();
    QTest::qWait(300);
    EXPECT_EQ(server.requestCount(), asked);

    checkLinksFromTheMenu();
    // More requests than before prove that the second check really asks the server, so that
    // closing has something to stop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel()->linkCheck()->isRunning() && server.requestCount() > asked; }));
    // A QPointer turns null when its object is deleted. Closing may destroy the check together
    // with its window or merely stop it, and either is accepted; from here on only the server is
    // asked, never the window.
    QPointer<LinkCheck> check = panel()->linkCheck();
    QTest::keyClick(windowOf(window), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !check || !check->isRunning(); }));
    const int afterClose = settledRequestCount();
    QTest::qWait(300);
    EXPECT_EQ(server.requestCount(), afterClose);
}

} // namespace

/*
 * Drives a WelcomeWindow with key presses, mouse clicks and hand-made events, and checks its list
 * of recent files, the signals it emits and the look of its buttons. The recent files are kept in
 * the preferences, not in the window, so the fixture removes them before each test. A test that
 * needs rows adds files through RecentSources first and then calls showWindow, which reads them
 * into the list. Signal spies are attached before the first input, so that they count from zero.
 */
#include "AppTestSupport.h"

#include "PillButton.h"
#include "RecentFileDelegate.h"
#include "RecentSources.h"
#include "ScriptedPrompter.h"
#include "WelcomeWindow.h"

#include <QDir>
#include <QLabel>
#include <QListView>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "Preferences.h"
#include "AppIdentity.h"

using namespace vantor;
using namespace vantor::test;

namespace {

class WelcomeWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedPrompter::instance().reset();
        // The stored list would carry over from one test to the next; an entry left behind would
        // break the row counts and the checks of row 0.
        Preferences::open()->remove(identityKey("recentSources"));
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};

TEST_F(WelcomeWindowTest, ShowsTheRecentSourcesOrTheEmptyLabel)
{
    WelcomeWindow welcome;
    welcome.showWindow();
    EXPECT_TRUE(welcome.emptyLabel()->isVisible());
    EXPECT_EQ(welcome.emptyLabel()->text(), QStringLiteral("No Recent Sources"));
    EXPECT_EQ(welcome.recentList()->model()->rowCount(), 0);

    const QString older = writeFile(dir, QStringLiteral("older.json"), lumenSource);
    const QString newer = writeFile(dir, QStringLiteral("my.source.json"), lumenSource);
    RecentSources::add(QUrl::fromLocalFile(older));
    // The order of the two calls matters: the file added last is expected at the front of the
    // list.
    RecentSources::add(QUrl::fromLocalFile(newer));
    // The list is read when the window is shown, not before.
    EXPECT_EQ(welcome.recentList()->model()->rowCount(), 0);
    welcome.showWindow();
    EXPECT_FALSE(welcome.emptyLabel()->isVisible());
    ASSERT_EQ(welcome.recentList()->model()->rowCount(), 2);
    // The list holds normalized paths, so the expected path goes through the same function before
    // it is compared.
    EXPECT_EQ(welcome.recents().front().toLocalFile(), RecentSources::normalizedPath(newer));
    // Only the last suffix is cut off: my.source.json becomes my.source, not my.
    EXPECT_EQ(welcome.recentList()->model()->index(0, 0).data().toString(), QStringLiteral("my.source"));
}

TEST_F(WelcomeWindowTest, RecentFileDelegateTexts)
{
    const QString home = QDir::homePath();
    EXPECT_EQ(RecentFileDelegate::nameText(QUrl::fromLocalFile(home + "/Sources/store.json")), QStringLiteral("store"));
    EXPECT_EQ(RecentFileDelegate::nameText(QUrl::fromLocalFile("/tmp/my.source.json")), QStringLiteral("my.source"));
    EXPECT_EQ(RecentFileDelegate::pathText(QUrl::fromLocalFile(home + "/Sources/store.json")), QStringLiteral("~/Sources"));
    // A file directly in the home folder gives the tilde alone, with no slash after it.
    EXPECT_EQ(RecentFileDelegate::pathText(QUrl::fromLocalFile(home + "/store.json")), QStringLiteral("~"));
    // A folder whose name merely starts like the home folder's is not in it.
    EXPECT_EQ(RecentFileDelegate::pathText(QUrl::fromLocalFile(home + "x/store.json")), home + "x");
    EXPECT_EQ(RecentFileDelegate::pathText(QUrl::fromLocalFile("/srv/data/store.json")), QStringLiteral("/srv/data"));
}

TEST_F(WelcomeWindowTest, ReturnCreatesAndDoubleClickOpensTheRow)
{
    const QString file = writeFile(dir, QStringLiteral("store.json"), lumenSource);
    RecentSources::add(QUrl::fromLocalFile(file));
    WelcomeWindow welcome;
    QSignalSpy created(&welcome, &WelcomeWindow::createNewRequested);
    QSignalSpy opened(&welcome, &WelcomeWindow::openRecentRequested);
    showActive(&welcome);
    welcome.showWindow();

    // No row has been clicked yet, so Return asks for a new source although the list has an entry.
    QTest::keyClick(&welcome, Qt::Key_Return);
    EXPECT_EQ(created.size(), 1);

    QListView *list = welcome.recentList();
    // visualRect answers in the viewport's coordinates, which is why the clicks go to the viewport
    // and not to the list itself.
    const QRect row = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_TRUE(opened.isEmpty()); // a single click only selects
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toUrl().toLocalFile(), RecentSources::normalizedPath(file));

    // Below the rows there is nothing to open.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.center().x(), row.bottom() + 60));
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(WelcomeWindowTest, ReturnAndEnterOpenTheSelectedRecentFile)
{
    const QString file = writeFile(dir, QStringLiteral("store.json"), lumenSource);
    RecentSources::add(QUrl::fromLocalFile(file));
    WelcomeWindow welcome;
    QSignalSpy created(&welcome, &WelcomeWindow::createNewRequested);
    QSignalSpy opened(&welcome, &WelcomeWindow::openRecentRequested);
    showActive(&welcome);
    welcome.showWindow();
    QListView *list = welcome.recentList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    // Return is the main key and Enter the one on the keypad. Both go to the window, not the list,
    // and each must open the selected row, which makes two signals.
    for (int key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(&welcome, Qt::Key(key));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1][0].toUrl().toLocalFile(), RecentSources::normalizedPath(file));
    EXPECT_TRUE(created.isEmpty());
    // With the selection gone the same key creates again, and the count of opened files stays at
    // two.
    list->clearSelection();
    QTest::keyClick(&welcome, Qt::Key_Return);
    EXPECT_EQ(created.size(), 1);
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(WelcomeWindowTest, PillButtonsShowHoverAndTheVersion)
{
    WelcomeWindow welcome;
    showActive(&welcome);
    PillButton *open = welcome.openButton();
    EXPECT_FALSE(open->isProminent());
    EXPECT_DOUBLE_EQ(open->backgroundOpacity(), 0.14);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // The event is sent straight to the button, so the hover does not depend on where the real
    // pointer is. sendEvent returns once the event is handled, so the new opacity can be read at
    // once.
    QApplication::sendEvent(open, &enter);
    EXPECT_DOUBLE_EQ(open->backgroundOpacity(), 0.24);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(open, &leave);
    EXPECT_DOUBLE_EQ(open->backgroundOpacity(), 0.14);

    EXPECT_TRUE(welcome.createButton()->isProminent());
    EXPECT_DOUBLE_EQ(welcome.createButton()->backgroundOpacity(), 1.0);
    EXPECT_EQ(open->size(), QSize(250, 40));

    // The test program has no version of its own.
    EXPECT_EQ(welcome.versionLabel()->text(), QStringLiteral("Version 1.0"));
}

} // namespace

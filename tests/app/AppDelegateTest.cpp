/*
 * Drives the application delegate through launching, opening, creating, closing and quitting, with
 * real windows but scripted dialogs. Each test queues its answers in the shared prompter before
 * the step that raises the dialog, then reads the recorded alerts to see what was asked. Exiting
 * is replaced by a counter, so the test process survives a quit. Some window changes finish only
 * in the event loop, which is why events are processed between closing a window and checking what
 * remains.
 */
#include "AppTestSupport.h"

#include "AppDelegate.h"
#include "AppGridView.h"
#include "EditorTestSupport.h"
#include "ModeEditorPane.h"
#include "AppIdentity.h"
#include "DocumentWindow.h"
#include "Preferences.h"
#include "RecentSources.h"
#include "ScriptedPrompter.h"
#include "SourceStore.h"
#include "PillButton.h"
#include "WelcomeWindow.h"

#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// Members are destroyed in reverse order, so the delegate goes before the temporary directory and
// its files outlast it.
class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The prompter is one instance shared by all tests, so answers and alerts left by an
        // earlier test must be cleared.
        prompter.reset();
        // Preferences outlive a single test too; the tests that count recent entries rely on
        // starting from an empty list.
        Preferences::open()->remove(identityKey("recentSources"));
        // With the offer switched on, a new document raises one alert, which several tests count.
        Preferences::setSuppressGuidedSetup(false);
        ASSERT_TRUE(dir.isValid());
        // Records the request to exit instead of ending the process, so tests can tell "asked to
        // exit" from "still running".
        delegate.exitApplication = [this] { ++exits; };
    }

    QMenu *recentMenu(QMainWindow *window)
    {
        // Looked up by object name within the given window, because every window has a menu bar of
        // its own. The result is null when no such menu exists, so callers assert on it first.
        return window->menuBar()->findChild<QMenu *>(QStringLiteral("recentSourcesMenu"));
    }

    ScriptedPrompter &prompter = ScriptedPrompter::instance();
    QTemporaryDir dir;
    AppDelegate delegate;
    int exits = 0;
};

TEST_F(AppDelegateTest, FilesNamedAtTheStartOpenWithoutTheWelcomeWindowUnlessNoneOpens)
{
    const QString good = writeFile(dir, QStringLiteral("good.json"), lumenSource);
    // Cut off in the middle of the array, so the file exists but cannot be parsed.
    const QString broken = writeFile(dir, QStringLiteral("broken.json"), "{\"apps\": [");
    {
        // A local delegate, since this test launches with file arguments; the inner scope destroys
        // it before the second start.
        AppDelegate started;
        started.launch({good});
        ASSERT_EQ(started.documentWindows().size(), 1u);
        EXPECT_TRUE(started.documentWindows()[0]->isVisible());
        EXPECT_EQ(started.welcomeController(), nullptr) << "no welcome window flashes up before the file's";
        started.documentWindows()[0]->close();
        // Lets the event loop run once, so that the work following the close is done before the
        // check.
        QTest::qWait(0);
        ASSERT_NE(started.welcomeController(), nullptr) << "closing the last window brings it";
        EXPECT_TRUE(started.welcomeController()->isVisible());
    }
    AppDelegate started;
    started.launch({broken, QStringLiteral("/no/such/file.json")});
    // One alert for the unreadable file and one for the missing file. The list was not cleared
    // after the first start, so this also shows that opening and closing the good file raised
    // none.
    EXPECT_EQ(prompter.alerts.size(), 2u);
    EXPECT_TRUE(started.documentWindows().empty());
    ASSERT_NE(started.welcomeController(), nullptr) << "a start with nothing opened leaves a window";
    EXPECT_TRUE(started.welcomeController()->isVisible());
}

TEST_F(AppDelegateTest, OpensEachFileInItsOwnWindowAndOneAlertPerFailure)
{
    delegate.launch();
    const QString first = writeFile(dir, QStringLiteral("first.json"), lumenSource);
    const QString broken = writeFile(dir, QStringLiteral("broken.json"), "{\"apps\": [");
    const QString third = writeFile(dir, QStringLiteral("third.json"), lumenSource);
    // The broken file sits in the middle to show that a failure neither stops the files after it
    // nor leaves a gap: the third file becomes window 1.
    delegate.openFiles({first, broken, third});
    ASSERT_EQ(delegate.documentWindows().size(), 2u);
    EXPECT_EQ(delegate.documentWindows()[0]->windowTitle(), QStringLiteral("first.json[*] — Vantor"));
    EXPECT_EQ(delegate.documentWindows()[1]->windowTitle(), QStringLiteral("third.json[*] — Vantor"));
    ASSERT_EQ(prompter.alerts.size(), 1u);
    EXPECT_TRUE(prompter.alerts[0].text.contains(QStringLiteral("broken.json")));
    EXPECT_FALSE(delegate.welcomeController()->isVisible());

    // The same file again is a second, independent document.
    DocumentWindow *again = delegate.openFile(first);
    ASSERT_NE(again, nullptr);
    // Compares the addresses of the two stores, so edits in one window can't reach the other.
    EXPECT_NE(&again->store(), &delegate.documentWindows()[0]->store());
    // An opened file never offers the guided setup.
    EXPECT_EQ(prompter.alerts.size(), 1u);
}

TEST_F(AppDelegateTest, ANewDocumentHidesTheWelcomeWindowAndOffersTheGuidedSetup)
{
    delegate.launch();
    ASSERT_TRUE(delegate.welcomeController()->isVisible());
    // Answers are button indexes: 0 would start the guided setup, 1 declines it. It must be queued
    // before `newDocument`, which raises the alert.
    prompter.alertAnswers.push_back({1, false});
    DocumentWindow *window = delegate.newDocument();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(delegate.welcomeController()->isVisible());
    ASSERT_EQ(prompter.alerts.size(), 1u);
    // `value(0)` yields an empty text when there are no buttons, so the check fails instead of
    // reading out of range.
    EXPECT_EQ(prompter.alerts[0].buttons.value(0), QStringLiteral("Start Guided Setup"));
    // A new document has no file yet and counts as unchanged until it is edited.
    EXPECT_FALSE(window->store().fileURL().has_value());
    EXPECT_FALSE(window->store().isDirty());
}

TEST_F(AppDelegateTest, TheWelcomeWindowReturnsWhenTheLastDocumentWindowCloses)
{
    delegate.launch();
    const QString file = writeFile(dir, QStringLiteral("a.json"), lumenSource);
    DocumentWindow *one = delegate.openFile(file);
    DocumentWindow *two = delegate.openFile(file);
    ASSERT_TRUE(one && two);
    one->close();
    // The closed window leaves the delegate's list by way of the event loop, so the count is read
    // only after this.
    QApplication::processEvents();
    EXPECT_EQ(delegate.documentWindows().size(), 1u);
    EXPECT_FALSE(delegate.welcomeController()->isVisible());
    two->close();
    QApplication::processEvents();
    EXPECT_TRUE(delegate.documentWindows().empty());
    EXPECT_TRUE(delegate.welcomeController()->isVisible());
    // Closing the last document leads back to the welcome window and is not a request to exit.
    EXPECT_EQ(exits, 0);
}

TEST_F(AppDelegateTest, ClosingTheWelcomeWindowWithNoDocumentEndsTheProgram)
{
    delegate.launch();
    delegate.welcomeController()->close();
    // The opposite case: with no document open, nothing would be left on the screen, so this close
    // does request the exit.
    EXPECT_EQ(exits, 1);
}

TEST_F(AppDelegateTest, QuitAsksAboutEachUnsavedDocumentAndCancelKeepsEveryWindow)
{
    delegate.launch();
    const QString file = writeFile(dir, QStringLiteral("a.json"), lumenSource);
    // Left unedited, so that it adds a window but no question.
    DocumentWindow *clean = delegate.openFile(file);
    DocumentWindow *first = delegate.openFile(file);
    DocumentWindow *second = delegate.openFile(file);
    for (DocumentWindow *window : {first, second})
        window->store().update([](Source &source) { source.name = "Unsaved"; });

    prompter.alertAnswers = {{1, false}, {2, false}}; // Don't Save, then Cancel
    // The first edited document is answered with Don't Save and the second with Cancel. The cancel
    // must undo the whole quit: even the window already answered stays open.
    EXPECT_FALSE(delegate.quit());
    EXPECT_EQ(prompter.alerts.size(), 2u);
    EXPECT_EQ(delegate.documentWindows().size(), 3u);
    for (DocumentWindow *window : {clean, first, second})
        EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(exits, 0);

    // Drops the recorded alerts, so the count below covers the second attempt alone. Both edited
    // documents are asked about again, because the earlier Don't Save was not carried over.
    prompter.reset();
    prompter.alertAnswers = {{1, false}, {1, false}};
    EXPECT_TRUE(delegate.quit());
    EXPECT_EQ(prompter.alerts.size(), 2u); // nothing asked twice, nothing for the clean one
    EXPECT_EQ(exits, 1);
    QApplication::processEvents();
    EXPECT_TRUE(delegate.documentWindows().empty());
    // During a quit, the last document's closing must not bring the welcome window back.
    EXPECT_FALSE(delegate.welcomeController()->isVisible());
}

TEST_F(AppDelegateTest, TheOpenRecentMenuIsRebuiltWhenItOpens)
{
    delegate.launch();
    QMenu *menu = recentMenu(delegate.welcomeController());
    ASSERT_NE(menu, nullptr);
    // Emitting the signal runs the menu's rebuild directly, without a popup that would wait for
    // input.
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("No Recent Sources"));
    EXPECT_FALSE(menu->actions()[0]->isEnabled());

    const QString file = writeFile(dir, QStringLiteral("my.source.json"), lumenSource);
    RecentSources::add(QUrl::fromLocalFile(file));
    emit menu->aboutToShow();
    // Still one action: the entry replaces the disabled placeholder instead of joining it.
    ASSERT_EQ(menu->actions().size(), 1);
    QAction *item = menu->actions()[0];
    // Only the last suffix is dropped, so "my.source.json" shows as "my.source"; the tooltip
    // carries the full path to tell equal names apart.
    EXPECT_EQ(item->text(), QStringLiteral("my.source"));
    EXPECT_EQ(item->toolTip(), RecentSources::normalizedPath(file));
    item->trigger();
    ASSERT_EQ(delegate.documentWindows().size(), 1u);
    EXPECT_EQ(delegate.documentWindows()[0]->windowTitle(), QStringLiteral("my.source.json[*] — Vantor"));
}

// Filled after the window's first paint, the closed menu still lists the
// recent files before anyone opens it, on the welcome window and on a
// document window alike.
TEST_F(AppDelegateTest, TheOpenRecentMenuListsTheRecentFilesOnceTheWindowIsOnTheScreen)
{
    const QString file = writeFile(dir, QStringLiteral("my.source.json"), lumenSource);
    RecentSources::add(QUrl::fromLocalFile(file));
    delegate.launch();
    QMenu *welcomeMenu = recentMenu(delegate.welcomeController());
    ASSERT_NE(welcomeMenu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(delegate.welcomeController()));
    // Exposure alone is not enough, as the menu is filled afterwards, so the test polls. It never
    // emits `aboutToShow`, which would fill the menu by the other route and hide a failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !welcomeMenu->actions().isEmpty(); }));
    EXPECT_EQ(welcomeMenu->actions()[0]->text(), QStringLiteral("my.source"));

    prompter.alertAnswers.push_back({1, false}); // no guided setup
    DocumentWindow *window = delegate.newDocument();
    ASSERT_NE(window, nullptr);
    QMenu *documentMenu = recentMenu(window);
    ASSERT_NE(documentMenu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !documentMenu->actions().isEmpty(); }));
    EXPECT_EQ(documentMenu->actions()[0]->toolTip(), RecentSources::normalizedPath(file));
}

TEST_F(AppDelegateTest, TheOpenPanelOpensTheChosenFile)
{
    delegate.launch();
    // Answers are used in order: nothing for the button click, standing for a cancelled panel,
    // then a path for `openDocument`.
    prompter.openAnswers = {std::nullopt, writeFile(dir, QStringLiteral("b.json"), lumenSource)};
    QTest::mouseClick(delegate.welcomeController()->openButton(), Qt::LeftButton); // the welcome window's way
    EXPECT_EQ(prompter.openRequests.size(), 1u);
    // A cancelled panel opens no window.
    EXPECT_TRUE(delegate.documentWindows().empty());
    delegate.openDocument();
    EXPECT_EQ(delegate.documentWindows().size(), 1u);
    EXPECT_EQ(prompter.openRequests[0].nameFilter, QStringLiteral("JSON (*.json)"));
}

TEST_F(AppDelegateTest, EveryWindowHasTheSameMenus)
{
    delegate.launch();
    DocumentWindow *window = delegate.newDocument();
    // Flattens a menu bar into a list: each menu's title, then its items as "text|shortcut". A
    // separator has neither and becomes "|", so its position is compared as well.
    auto titles = [](QMainWindow *w) {
        QStringList result;
        for (QAction *menu : w->menuBar()->actions()) {
            result << menu->text();
            for (QAction *item : menu->menu()->actions())
                result << item->text() + "|" + item->shortcut().toString();
        }
        return result;
    };
    // The keys are the desktop's own for the standard commands.
    auto item = [](const char *title, QKeySequence::StandardKey key, const char *otherwise = "") {
        const QKeySequence standard(key);
        // Some platforms bind no key to a standard command; the expected text then uses the
        // fallback given by the caller, or nothing.
        return QString::fromUtf8(title) + "|" + (standard.isEmpty() ? QString::fromUtf8(otherwise) : standard.toString());
    };
    const QStringList expected = {
        "&File", item("&New Source File", QKeySequence::New), item("&Open Source File…", QKeySequence::Open),
        "Open &Location…|Ctrl+Shift+O", "Open &Recent Source File|", "|", item("&Save", QKeySequence::Save),
        item("Save &As…", QKeySequence::SaveAs, "Ctrl+Shift+S"), "&Export JSON…|", "|",
        item("&Close", QKeySequence::Close), item("&Quit Vantor", QKeySequence::Quit, "Ctrl+Q"),
        "&Edit", item("&Undo", QKeySequence::Undo), item("&Redo", QKeySequence::Redo), "|",
        item("Cu&t", QKeySequence::Cut), item("&Copy", QKeySequence::Copy), item("&Paste", QKeySequence::Paste),
        item("Select &All", QKeySequence::SelectAll), "|", "Copy &JSON|", "|",
        item("&Filter Apps", QKeySequence::Find), "&View", "Show &Findings|Ctrl+Shift+M",
        "&Source", "&Validate|", "Check &Links|",
        "&Help", item("&Field Help", QKeySequence::HelpContents), "|", "&About Vantor|"};
    // List equality is sensitive to order, so a moved, missing or extra item fails for either kind
    // of window.
    EXPECT_EQ(titles(window), expected);
    EXPECT_EQ(titles(delegate.welcomeController()), expected);
}

} // namespace

namespace {

// The first run of a new user: a new source, the guided setup declined, an
// app added from the grid, saved, closed, and opened again from the recent
// list of the welcome window that comes back.
TEST_F(AppDelegateTest, ANewSourceSavedAndReopenedFromTheRecentList)
{
    delegate.launch();
    WelcomeWindow *welcome = delegate.welcomeController();
    // Shown because the setup emptied the recent list.
    EXPECT_TRUE(welcome->emptyLabel()->isVisible());
    prompter.alertAnswers.push_back({1, false}); // "Not Now"
    QTest::mouseClick(welcome->createButton(), Qt::LeftButton);
    ASSERT_EQ(delegate.documentWindows().size(), 1u);
    DocumentWindow *window = delegate.documentWindows()[0];
    ASSERT_EQ(prompter.alerts.size(), 1u);

    auto *grid = window->modeEditorPane()->findChild<AppGridView *>();
    ASSERT_NE(grid, nullptr);
    grid->activateItem(0); // the add tile
    // Waits on the store and not on the grid, since the added app is what the later steps depend
    // on.
    ASSERT_TRUE(waitUntil([&] { return window->store().source().apps.size() == 1; }));
    EXPECT_TRUE(window->isWindowModified());

    const QString path = dir.filePath(QStringLiteral("first.json"));
    // The document has no path yet, so saving asks for one and takes this answer.
    prompter.saveAnswers.push_back(path);
    QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("first.json[*] — Vantor"));
    // Nothing is unsaved any more, so the close is accepted without a question; the alert count at
    // the end confirms it.
    EXPECT_TRUE(window->close());
    QApplication::processEvents();
    ASSERT_TRUE(welcome->isVisible());
    ASSERT_EQ(welcome->recents().size(), 1);

    // The row's rectangle is computed from the list's layout, so the window must be on the screen
    // before it is read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(welcome));
    QListView *list = welcome->recentList();
    // `visualRect` gives viewport coordinates, which is why the clicks go to the viewport and not
    // to the list.
    const QPoint row = list->visualRect(list->model()->index(0, 0)).center();
    // A double-click starts with a press, as the list expects.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    ASSERT_EQ(delegate.documentWindows().size(), 1u);
    DocumentWindow *reopened = delegate.documentWindows()[0];
    // The new window reads the file from disk, so finding the app here proves that it was written
    // and read back.
    EXPECT_EQ(reopened->store().source().apps.size(), 1u);
    EXPECT_EQ(reopened->store().source().apps[0].name, "New App");
    EXPECT_FALSE(reopened->isWindowModified());
    EXPECT_EQ(prompter.alerts.size(), 1u); // an opened file offers no guided setup
}

} // namespace

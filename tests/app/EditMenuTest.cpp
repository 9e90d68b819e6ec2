// The Edit menu offers what the focused widget can do, and does it when its
// item is clicked: on an X server of the test's own, with the real
// clipboard.
#include "HandsTestSupport.h"

#include "AppDelegate.h"
#include "AppMenus.h"
#include "AppSidebar.h"
#include "JsonPreview.h"
#include "LargeTextView.h"
#include "ModeEditorPane.h"
#include "Preferences.h"
#include "RecentSources.h"
#include "ScriptedPrompter.h"
#include "VersionsTableModel.h"
#include "VersionsTableView.h"
#include "WelcomeWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

using namespace vantor;
using namespace vantor::test;

namespace {

using Items = std::set<std::string>;

// The Edit menu's items by their titles without mnemonics; Undo and Redo
// come first, whatever step they name.
QAction *editItem(QMainWindow *window, const char *title)
{
    // Looked up by object name in the given window, as the welcome window and the document window
    // each have a menu bar. Without an Edit menu the result is null, which the callers check for.
    auto *menu = window->menuBar()->findChild<QMenu *>(QStringLiteral("editMenu"));
    if (!menu)
        return nullptr;
    const QList<QAction *> actions = menu->actions();
    // Comparing with a std::string compares the characters; two const char pointers would compare
    // addresses. Undo and Redo go by position because their titles change, as in "&Redo Change
    // Name", and value() gives null when the menu is too short.
    if (title == std::string("Undo"))
        return actions.value(0);
    if (title == std::string("Redo"))
        return actions.value(1);
    // remove() changes the string it is called on, so it works on a copy and the action keeps its
    // mnemonic.
    for (QAction *action : actions)
        if (QString(action->text()).remove(QLatin1Char('&')) == QLatin1String(title))
            return action;
    return nullptr;
}

// Which of the six text commands are enabled, as their shortcuts are too.
Items enabledItems(QMainWindow *window)
{
    // Reads the actions without opening the menu, so the answer is right only if the application
    // updates them as focus, selection and clipboard change. A missing item fails the test, but
    // the others are still looked at.
    Items enabled;
    for (const char *title : {"Undo", "Redo", "Cut", "Copy", "Paste", "Select All"}) {
        QAction *item = editItem(window, title);
        EXPECT_NE(item, nullptr) << title;
        if (item && item->isEnabled())
            enabled.insert(title);
    }
    return enabled;
}

// Puts the focus in one widget after another and compares the enabled Edit items with the set that
// widget should allow. The tests on a document call openWindow() first; the welcome window's test
// goes through the delegate instead and leaves `window` null.
class EditMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedPrompter::instance().reset();
        Preferences::setSuppressGuidedSetup(true);
        ASSERT_TRUE(dir.isValid());
        // The clipboard is shared by the whole process and decides whether Paste is on, so text
        // left by an earlier test would change the expected sets.
        QApplication::clipboard()->clear();
    }

    void openWindow()
    {
        window = openDocument(dir, sourceWithApps({"Alpha", "Beta"}));
        buildMenuBar(window.get(), delegate);
        // Lets the window settle with its new menu bar before a test clicks into it.
        QTest::qWait(100);
    }
    void clickItem(const char *title) { clickMenuItem(window.get(), editItem(window.get(), title)); }

    // Declared before the window so that it is destroyed after it: the window's menu bar is built
    // with this delegate.
    AppDelegate delegate;
    QTemporaryDir dir;
    std::unique_ptr<DocumentWindow> window;
};

TEST_F(EditMenuTest, TheWelcomeWindowsRecentListOffersNothing)
{
    // Added before the welcome window is shown, so that its list has a row 0 to click.
    RecentSources::add(QUrl::fromLocalFile(writeFile(dir, QStringLiteral("recent.json"), lumenSource)));
    // With text at hand, Paste being off is the list's doing and not that of an empty clipboard.
    QApplication::clipboard()->setText(QStringLiteral("on the clipboard"));
    delegate.showWelcome();
    WelcomeWindow *welcome = delegate.welcomeController();
    showOnDesktop(welcome);
    QListView *list = welcome->recentList();
    click(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
    // Focus and a selected row are what would turn Copy on in a text widget; without both, the
    // empty set below would prove little.
    ASSERT_EQ(QApplication::focusWidget(), list);
    ASSERT_TRUE(list->selectionModel()->hasSelection());
    EXPECT_EQ(enabledItems(welcome), Items{});

    // Also as the open menu shows them.
    auto *menu = welcome->menuBar()->findChild<QMenu *>(QStringLiteral("editMenu"));
    click(welcome->menuBar(), welcome->menuBar()->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    EXPECT_EQ(enabledItems(welcome), Items{});
    ASSERT_NE(editItem(welcome, "Filter Apps"), nullptr);
    EXPECT_FALSE(editItem(welcome, "Filter Apps")->isEnabled()) << "a document window's command";
    // An open popup menu takes the mouse and the keys, so it is closed before the test ends.
    press(menu, Qt::Key_Escape);
    delegate.welcomeController()->hide();
}

TEST_F(EditMenuTest, FilterAppsIsOneActionForTheMenuItemAndCtrlFAndFocusesTheFilter)
{
    openWindow();
    QAction *item = editItem(window.get(), "Filter Apps");
    ASSERT_NE(item, nullptr);
    // The same object and not just an equal one: the menu item and the key then share one enabled
    // state and one signal, which `triggered` counts for both.
    EXPECT_EQ(item, window->filterAppsAction());
    EXPECT_EQ(item->shortcuts(), QKeySequence::keyBindings(QKeySequence::Find));
    EXPECT_TRUE(item->isEnabled());
    QSignalSpy triggered(item, &QAction::triggered);
    QLineEdit *filter = window->sidebar()->filterField();

    // The focus starts in the name field each time, so finding it in the filter afterwards is the
    // action's work.
    clickAppRow(*window, 1);
    QLineEdit *name = nameField(*window);
    click(name, name->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), name);
    clickItem("Filter Apps");
    EXPECT_EQ(triggered.size(), 1);
    // Waited for, because the focus may come back only after the menu has closed; the key below
    // opens no menu and is checked at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == filter; }));

    click(name, name->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), name);
    press(name, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(triggered.size(), 2) << "the key is the menu item's";
    EXPECT_EQ(QApplication::focusWidget(), filter);
}

TEST_F(EditMenuTest, AFieldOffersWhatItsSelectionItsTextAndTheClipboardAllow)
{
    openWindow();
    clickAppRow(*window, 1);
    QLineEdit *name = nameField(*window);
    ASSERT_NE(name, nullptr);
    click(name, name->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(enabledItems(window.get()), Items{"Select All"}) << "no selection, no typing, an empty clipboard";

    QApplication::clipboard()->setText(QStringLiteral("Gamma"));
    EXPECT_EQ(enabledItems(window.get()), (Items{"Paste", "Select All"}));

    // End, then Shift+Home, selects the whole of "Alpha" with the keys. Moving the cursor is no
    // edit, so Undo stays off.
    press(name, Qt::Key_End);
    press(name, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(enabledItems(window.get()), (Items{"Cut", "Copy", "Paste", "Select All"}));
    clickItem("Copy");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Alpha"));
    // Copy has just put "Alpha" on the clipboard; the Paste further down needs "Gamma" there.
    QApplication::clipboard()->setText(QStringLiteral("Gamma"));

    // Typing is what the document's Undo takes back first; Redo would lose it.
    press(name, Qt::Key_End);
    // End dropped the selection and the x makes "Alphax", so Cut and Copy go off again while Undo
    // comes on.
    press(name, Qt::Key_X);
    EXPECT_EQ(enabledItems(window.get()), (Items{"Undo", "Paste", "Select All"}));
    EXPECT_EQ(editItem(window.get(), "Undo")->text(), QStringLiteral("&Undo"));

    // A field turned read-only takes nothing in and gives nothing out by Cut.
    clickItem("Select All");
    EXPECT_EQ(name->selectedText(), QStringLiteral("Alphax"));
    name->setReadOnly(true);
    Items enabled = enabledItems(window.get());
    // Whether Undo stays on in a read-only field is left open here; only the other five commands
    // are compared.
    enabled.erase("Undo");
    EXPECT_EQ(enabled, (Items{"Copy", "Select All"}));
    name->setReadOnly(false);

    // "Alphax" is still selected from Select All, so the paste replaces it and leaves "Gamma"
    // alone.
    clickItem("Paste");
    EXPECT_EQ(name->text(), QStringLiteral("Gamma"));
    // One Undo goes from "Gamma" past "Alphax" to "Alpha": typing and paste count as a single
    // Change Name step in the document.
    clickItem("Undo");
    EXPECT_EQ(window->store().source().apps[0].name, "Alpha") << "the typing and the paste taken back";
    EXPECT_EQ(nameField(*window)->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(editItem(window.get(), "Redo")->text(), QStringLiteral("&Redo Change Name"));

    QApplication::clipboard()->clear();
    EXPECT_EQ(enabledItems(window.get()).count("Paste"), 0u);
}

TEST_F(EditMenuTest, TheJsonPreviewCopiesAndSelectsButTakesNothingIn)
{
    openWindow();
    QApplication::clipboard()->setText(QStringLiteral("on the clipboard"));
    LargeTextView *preview = window->preview()->textView();
    click(preview->viewport(), QPoint(20, 20));
    ASSERT_EQ(QApplication::focusWidget(), preview);
    EXPECT_EQ(enabledItems(window.get()), Items{"Select All"});

    clickItem("Select All");
    EXPECT_TRUE(preview->hasSelection());
    EXPECT_EQ(enabledItems(window.get()), (Items{"Copy", "Select All"}));
    clickItem("Copy");
    // The copied text ends without a line break, so the trailing ones are taken off the store's
    // text before the two are compared. The empty() check comes first because back() on an empty
    // string is undefined.
    std::string json = window->store().jsonText();
    while (!json.empty() && json.back() == '\n')
        json.pop_back();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), json);

    // A click puts the cursor down and ends the selection.
    click(preview->viewport(), QPoint(20, 20));
    EXPECT_EQ(enabledItems(window.get()), Items{"Select All"});
}

TEST_F(EditMenuTest, TheVersionsTableCutsCopiesAndPastesWholeVersionsAndTheAppListNothing)
{
    openWindow();
    QApplication::clipboard()->setText(QStringLiteral("on the clipboard"));
    clickAppRow(*window, 1);
    ASSERT_EQ(QApplication::focusWidget(), window->sidebar()->listView());
    EXPECT_EQ(enabledItems(window.get()), Items{}) << "one app at a time, no text";

    auto *versions = window->modeEditorPane()->findChild<VersionsTableView *>();
    ASSERT_NE(versions, nullptr);
    QTableView *table = versions->tableView();
    // The table may lie outside the visible part of the form, where a click at its coordinates
    // would miss it.
    window->modeEditorPane()->findChild<QScrollArea *>()->ensureWidgetVisible(table);
    QTest::qWait(50);
    click(table->viewport(), table->visualRect(table->model()->index(0, 0)).center());
    ASSERT_EQ(QApplication::focusWidget(), table);
    // The same text turned Paste on in the name field; the table wants its own format, which the
    // Copy below provides.
    EXPECT_EQ(enabledItems(window.get()), (Items{"Cut", "Copy", "Select All"})) << "text is no version to paste";

    clickItem("Copy");
    ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(VersionsTableModel::versionsMimeType()));
    EXPECT_EQ(enabledItems(window.get()), (Items{"Cut", "Copy", "Paste", "Select All"}));
    clickItem("Paste");
    // The app starts with one version, so pasting its copy makes two.
    EXPECT_EQ(window->store().source().apps[0].versions.size(), 2u);
    EXPECT_EQ(window->undoAction()->text(), QStringLiteral("&Undo Paste Version"));

    // Nothing selected: nothing to cut or copy.
    table->clearSelection();
    EXPECT_EQ(enabledItems(window.get()), (Items{"Undo", "Paste", "Select All"}));
    // Selects both versions, and Cut then empties the table. With no rows left Select All goes off
    // too, while Paste stays on because the cut versions are on the clipboard.
    clickItem("Select All");
    EXPECT_EQ(table->selectionModel()->selectedRows().size(), 2);
    clickItem("Cut");
    EXPECT_TRUE(window->store().source().apps[0].versions.empty());
    EXPECT_EQ(enabledItems(window.get()), (Items{"Undo", "Paste"}));
}

} // namespace

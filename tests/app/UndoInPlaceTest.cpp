// Ctrl+Z and Ctrl+Shift+Z after committed edits of the form, pressed on an X
// server of the test's own: the controls that are shown take the value that
// came back, the same controls (no new form) where only fields changed, and
// a step of another app still brings that app's form.
#include "HandsTestSupport.h"

#include "AppSidebar.h"
#include "BoundComboBox.h"
#include "BoundTextArea.h"
#include "ModeEditor.h"
#include "ModeEditorPane.h"
#include "Preferences.h"
#include "ScriptedPrompter.h"
#include "TourAnchorID.h"
#include "VersionsTableView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// Edits a document of two apps through clicks and keys, undoes and redoes each edit, and compares
// the store, the shown text and the widgets themselves. A test shows a form with clickAppRow,
// notes its controls, commits an edit, then presses undo or redo at keyTarget. The store tells
// whether the document went back, the text whether the form followed, and equal widget pointers
// that it was not rebuilt. Row 0 of the sidebar is the source and row n is apps[n - 1].
const QKeySequence redoKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);

class UndoInPlaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedPrompter::instance().reset();
        Preferences::setSuppressGuidedSetup(true);
        ASSERT_TRUE(dir.isValid());
        window = openDocument(dir, sourceWithApps({"Alpha", "Beta"}));
    }

    // Looked up on each call, since choosing another row can bring another form. It is null when
    // the pane shows something other than a ModeEditor, and the helpers below use it unchecked, so
    // a form must be on show first.
    ModeEditor *editor() const { return qobject_cast<ModeEditor *>(window->modeEditorPane()->current()); }
    QListView *sidebarList() const { return window->sidebar()->listView(); }
    // Where the keys go: the focused widget, or the window when nothing has the focus.
    QWidget *keyTarget() const
    {
        QWidget *focused = QApplication::focusWidget();
        return focused ? focused : window.get();
    }
    // Every control of the form, to tell the same form from a new one.
    std::vector<QWidget *> controls() const
    {
        // The lists are compared pointer by pointer and in order, so a control added, removed or
        // moved in the tab order counts as a difference too.
        std::vector<QWidget *> all = editor()->tabStops();
        all.push_back(editor()->versionsTable());
        all.push_back(editor()->findChild<BoundComboBox *>(QLatin1String(ModeEditor::categoryFieldID)));
        return all;
    }
    void bringIntoView(QWidget *widget)
    {
        // Clicks go to screen positions, so the widget must be scrolled into view, and the short
        // wait lets the scrolling settle first.
        editor()->scrollArea()->ensureWidgetVisible(widget);
        QTest::qWait(50);
    }
    // Refers into the store's current document, so call it again after each step instead of
    // keeping the reference across an edit.
    const StoreApp &alpha() const { return window->store().source().apps.at(0); }

    QTemporaryDir dir;
    std::unique_ptr<DocumentWindow> window;
};

TEST_F(UndoInPlaceTest, TheNameFieldOfTheSourceAndOfAnAppShowsWhatCameBackInTheSameForm)
{
    // Pairs a sidebar row with a reader for the name that its form edits, so the same steps run
    // for the source and for an app.
    struct Case {
        int row;
        std::function<std::string(const Source &)> stored;
    };
    const Case cases[] = {
        {0, [](const Source &s) { return s.name; }},
        {1, [](const Source &s) { return s.apps.at(0).name; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        clickAppRow(*window, c.row);
        QLineEdit *name = nameField(*window);
        ASSERT_NE(name, nullptr);
        const QString old = name->text();
        const std::vector<QWidget *> before = controls();
        click(name, name->rect().center());
        // The click may land in the middle of the text; End makes sure that the letter is
        // appended, as in Alpha to AlphaZ.
        press(name, Qt::Key_End);
        type(name, QStringLiteral("Z"));
        // Return commits the edit to the store, which gives undo a step to take back.
        press(name, Qt::Key_Return);
        ASSERT_EQ(c.stored(window->store().source()), old.toStdString() + "Z");

        press(keyTarget(), QKeySequence::Undo);
        EXPECT_EQ(c.stored(window->store().source()), old.toStdString());
        EXPECT_EQ(name->text(), old);
        EXPECT_EQ(controls(), before) << "the form was not built again";
        EXPECT_EQ(QApplication::focusWidget(), name) << "the cursor stays in the field";
        // A line edit has an undo stack of its own. If showing the old value left an entry there,
        // the next Ctrl+Z could be spent on the field instead of the document.
        EXPECT_FALSE(name->isUndoAvailable()) << "nothing of the field's own to undo";

        press(keyTarget(), redoKeys);
        EXPECT_EQ(c.stored(window->store().source()), old.toStdString() + "Z");
        EXPECT_EQ(name->text(), old + QStringLiteral("Z"));
        EXPECT_EQ(controls(), before);

        // Leaving the field makes no step of its own: the redo stays.
        press(keyTarget(), QKeySequence::Undo);
        // Tab makes the field finish editing. Were the unchanged text stored as a new edit, it
        // would discard the step that can still be redone.
        press(keyTarget(), Qt::Key_Tab);
        EXPECT_TRUE(window->store().history().canRedo());
        EXPECT_EQ(c.stored(window->store().source()), old.toStdString());
    }
}

TEST_F(UndoInPlaceTest, ATextAreaShowsWhatCameBackInTheSameForm)
{
    clickAppRow(*window, 1);
    auto *area = editor()->findChild<BoundTextArea *>(QLatin1String(TourAnchorID::appPermissions));
    ASSERT_NE(area, nullptr);
    QPlainTextEdit *entitlements = area->textView();
    const std::vector<QWidget *> before = controls();
    bringIntoView(area);
    click(entitlements, entitlements->rect().center());
    type(entitlements, QStringLiteral("com.example.one"));
    // Tab commits the text and moves on; the two checks that follow show that it was not typed
    // into the area.
    press(entitlements, Qt::Key_Tab);
    ASSERT_EQ(alpha().appPermissions.entitlements, (std::vector<std::string>{"com.example.one"}));
    QWidget *next = QApplication::focusWidget();
    ASSERT_NE(next, entitlements);

    // Undo is pressed in another field than the one edited, so the area has to be refreshed
    // although it does not have the focus.
    press(next, QKeySequence::Undo);
    EXPECT_TRUE(alpha().appPermissions.entitlements.empty());
    EXPECT_TRUE(entitlements->toPlainText().isEmpty());
    EXPECT_EQ(controls(), before);
    EXPECT_EQ(QApplication::focusWidget(), next) << "the focus stays in the field it was in";
    EXPECT_EQ(editor()->scrollArea()->verticalScrollBar()->value(), 0) << "the form is shown from its top";

    press(keyTarget(), redoKeys);
    EXPECT_EQ(alpha().appPermissions.entitlements, (std::vector<std::string>{"com.example.one"}));
    EXPECT_EQ(entitlements->toPlainText(), QStringLiteral("com.example.one"));
}

TEST_F(UndoInPlaceTest, TheCategoryChoiceAndAVersionCellShowWhatCameBackInTheSameForm)
{
    clickAppRow(*window, 1);
    const std::vector<QWidget *> before = controls();
    auto *category = editor()->findChild<BoundComboBox *>(QLatin1String(ModeEditor::categoryFieldID));
    ASSERT_NE(category, nullptr);
    // Entry 0 stands for no category: the store's optional is empty whenever it is selected here.
    ASSERT_EQ(category->currentIndex(), 0);
    bringIntoView(category);
    click(category, category->rect().center());
    QAbstractItemView *list = category->view();
    // The popup must be on screen before the position of an entry in it can be clicked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    click(list->viewport(), list->visualRect(list->model()->index(2, 0)).center());
    ASSERT_TRUE(alpha().category.has_value());
    // The name is taken from the store, so the test does not depend on which category stands third
    // in the list.
    const std::string picked = *alpha().category;
    ASSERT_EQ(category->currentText().toStdString(), picked);

    press(keyTarget(), QKeySequence::Undo);
    // Undo has to bring back the absence of a category, not an empty name.
    EXPECT_FALSE(alpha().category.has_value());
    EXPECT_EQ(category->currentIndex(), 0);
    EXPECT_EQ(controls(), before);
    press(keyTarget(), redoKeys);
    // An empty optional never equals a string, so this also checks that a category is set.
    EXPECT_EQ(alpha().category, picked);
    EXPECT_EQ(category->currentText().toStdString(), picked);

    VersionsTableView *versions = editor()->versionsTable();
    QTableView *table = versions->tableView();
    bringIntoView(table);
    const QModelIndex cell = table->model()->index(0, 0);
    doubleClick(table->viewport(), table->visualRect(cell).center());
    // The double click opens an editor inside the cell. Once the focus has left the table,
    // keyTarget gives that editor.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != table; }));
    // Selecting everything makes the typed text replace the old version; otherwise 2.5 could be
    // added to 1.0.
    press(keyTarget(), Qt::Key_A, Qt::ControlModifier);
    type(keyTarget(), QStringLiteral("2.5"));
    press(keyTarget(), Qt::Key_Return);
    ASSERT_EQ(alpha().versions.at(0).version, "2.5");

    press(keyTarget(), QKeySequence::Undo);
    EXPECT_EQ(alpha().versions.at(0).version, "1.0");
    // The index is fetched anew, because one obtained before the undo may no longer be valid once
    // the model has changed.
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), QStringLiteral("1.0"));
    // The list dates from before the category was picked, so it covers both kinds of edit in one
    // unbroken form.
    EXPECT_EQ(controls(), before);
    press(keyTarget(), redoKeys);
    EXPECT_EQ(alpha().versions.at(0).version, "2.5");
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), QStringLiteral("2.5"));
    EXPECT_EQ(controls(), before);
}

TEST_F(UndoInPlaceTest, AStepOfAnotherAppStillBringsThatAppsForm)
{
    clickAppRow(*window, 1);
    QLineEdit *name = nameField(*window);
    click(name, name->rect().center());
    press(name, Qt::Key_End);
    type(name, QStringLiteral("Z"));
    press(name, Qt::Key_Return);
    // Beta's form replaces Alpha's here while the last step in the history still belongs to Alpha.
    // The name pointer is not used from here on; the field is looked up again.
    clickAppRow(*window, 2);
    ASSERT_EQ(nameField(*window)->text(), QStringLiteral("Beta"));

    press(keyTarget(), QKeySequence::Undo);
    EXPECT_EQ(alpha().name, "Alpha");
    ASSERT_TRUE(window->store().selection().isApp());
    // The selection is matched by the app's ID, so it must be Alpha that is selected and not just
    // some app.
    EXPECT_EQ(window->store().selection().appID(), alpha().id);
    EXPECT_EQ(nameField(*window)->text(), QStringLiteral("Alpha"));
    // The sidebar has to follow as well: row 1 is Alpha, while row 2 was the one clicked last.
    EXPECT_EQ(sidebarList()->currentIndex().row(), 1);
}

} // namespace

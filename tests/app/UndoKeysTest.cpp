// Undo and redo as a person does them: Ctrl+Z and the redo keys pressed in a
// field, and Edit ▸ Undo and Redo clicked in the menu, on an X server of the
// test's own.
#include "HandsTestSupport.h"

#include "AppDelegate.h"
#include "AppMenus.h"
#include "AppSidebar.h"
#include "BoundTextArea.h"
#include "ModeEditorPane.h"
#include "Preferences.h"
#include "ScriptedPrompter.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

class UndoKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedPrompter::instance().reset();
        Preferences::setSuppressGuidedSetup(true);
        ASSERT_TRUE(dir.isValid());
        window = openDocument(dir, sourceWithApps({"Alpha", "Beta"}));
        buildMenuBar(window.get(), delegate);
        // The menu bar takes its place before anything is clicked.
        QTest::qWait(100);
        saved = window->store().jsonText();
    }

    QListView *sidebarList() const { return window->sidebar()->listView(); }
    std::string appName(size_t index) const { return window->store().source().apps.at(index).name; }
    AppDelegate delegate;
    QTemporaryDir dir;
    std::unique_ptr<DocumentWindow> window;
    std::string saved;
};

TEST_F(UndoKeysTest, CtrlZUndoesTheTypingInTheFieldFirstAndThenTheDocument)
{
    SourceStore &store = window->store();
    clickAppRow(*window, 1);
    QLineEdit *name = nameField(*window);
    ASSERT_NE(name, nullptr);
    click(name, name->rect().center());
    press(name, Qt::Key_End);

    type(name, QStringLiteral("X"));
    press(name, QKeySequence::Undo);
    EXPECT_EQ(name->text(), QStringLiteral("Alpha")) << "the field's own undo";
    EXPECT_EQ(store.history().count(), 0) << "nothing reached the document";

    type(name, QStringLiteral("Z"));
    press(name, Qt::Key_Return);
    ASSERT_EQ(appName(0), "AlphaZ");
    EXPECT_EQ(window->undoAction()->text(), QStringLiteral("&Undo Change Name"));
    EXPECT_TRUE(window->isWindowModified());

    // Committed: the field has nothing of its own left, so the same keys,
    // still in the field, undo the document.
    press(QApplication::focusWidget(), QKeySequence::Undo);
    EXPECT_EQ(appName(0), "Alpha");
    EXPECT_EQ(store.jsonText(), saved);
    EXPECT_FALSE(window->isWindowModified()) << "back at the state that was loaded";
    name = nameField(*window);
    EXPECT_EQ(name->text(), QStringLiteral("Alpha")) << "the form shows what came back";
    EXPECT_EQ(QApplication::focusWidget(), name) << "the cursor stays in the field";

    // Every redo key of the desktop redoes, from the field too.
    for (const QKeySequence &redo : QKeySequence::keyBindings(QKeySequence::Redo)) {
        press(QApplication::focusWidget(), redo);
        EXPECT_EQ(appName(0), "AlphaZ") << redo.toString().toStdString();
        EXPECT_TRUE(window->isWindowModified());
        press(QApplication::focusWidget(), QKeySequence::Undo);
        EXPECT_EQ(appName(0), "Alpha");
    }

    // Leaving the field the undo put the cursor back in makes no new step,
    // so the redo is still there.
    press(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(store.history().canRedo());
    EXPECT_EQ(store.history().count(), 1);
}

TEST_F(UndoKeysTest, CtrlZInATextAreaUndoesItsTypingThenTheDocument)
{
    SourceStore &store = window->store();
    clickAppRow(*window, 2);
    auto areas = window->modeEditorPane()->findChildren<BoundTextArea *>();
    ASSERT_FALSE(areas.isEmpty());
    QPlainTextEdit *description = areas.front()->textView();
    click(description, description->rect().center());
    press(description, Qt::Key_End, Qt::ControlModifier);

    type(description, QStringLiteral("Q"));
    press(description, QKeySequence::Undo);
    EXPECT_EQ(description->toPlainText(), QStringLiteral("About Beta"));
    EXPECT_EQ(store.history().count(), 0);

    type(description, QStringLiteral("W"));
    press(description, Qt::Key_Tab); // ends the edit
    ASSERT_EQ(store.source().apps[1].localizedDescription, "About BetaW");
    // In the next field, which has typed nothing: Ctrl+Z takes back the text
    // area's step, and the cursor stays where it is.
    QWidget *next = QApplication::focusWidget();
    ASSERT_NE(next, description);
    const QString nextName = next->accessibleName();
    press(next, QKeySequence::Undo);
    EXPECT_EQ(store.source().apps[1].localizedDescription, "About Beta");
    EXPECT_EQ(store.jsonText(), saved);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), nextName);
}

TEST_F(UndoKeysTest, EditMenuUndoesADeletedAppAndShowsItAgain)
{
    SourceStore &store = window->store();
    clickAppRow(*window, 2);
    ScriptedPrompter::instance().alertAnswers.push_back({0, false});
    click(window->sidebar()->removeButton(), window->sidebar()->removeButton()->rect().center());
    ASSERT_EQ(ScriptedPrompter::instance().alerts.size(), 1u);
    EXPECT_EQ(ScriptedPrompter::instance().alerts[0].informativeText,
              QStringLiteral("The app will be removed from the source. You can undo this with Edit ▸ Undo."));
    ASSERT_EQ(appNames(store), (std::vector<std::string>{"Alpha"}));

    EXPECT_EQ(window->undoAction()->text(), QStringLiteral("&Undo Delete App"));
    clickMenuItem(window.get(), window->undoAction());
    EXPECT_EQ(appNames(store), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(store.jsonText(), saved);
    ASSERT_TRUE(store.selection().isApp());
    EXPECT_EQ(store.selection().appID(), store.source().apps[1].id) << "the app that came back is selected";
    EXPECT_EQ(nameField(*window)->text(), QStringLiteral("Beta")) << "and its form is shown";
    EXPECT_EQ(sidebarList()->currentIndex().row(), 2);
    EXPECT_FALSE(window->isWindowModified());

    EXPECT_EQ(window->redoAction()->text(), QStringLiteral("&Redo Delete App"));
    clickMenuItem(window.get(), window->redoAction());
    EXPECT_EQ(appNames(store), (std::vector<std::string>{"Alpha"}));
    EXPECT_TRUE(store.selection().isSource());
    EXPECT_FALSE(window->redoAction()->isEnabled());
}

TEST_F(UndoKeysTest, EditMenuUndoInTheAppFilterTakesBackItsTypingBeforeTheDocument)
{
    SourceStore &store = window->store();
    clickAppRow(*window, 1);
    QLineEdit *name = nameField(*window);
    ASSERT_NE(name, nullptr);
    click(name, name->rect().center());
    press(name, Qt::Key_End);
    type(name, QStringLiteral("Z"));
    press(name, Qt::Key_Return);
    ASSERT_EQ(appName(0), "AlphaZ");

    press(name, Qt::Key_F, Qt::ControlModifier);
    QLineEdit *filter = window->sidebar()->filterField();
    ASSERT_EQ(QApplication::focusWidget(), filter);
    type(filter, QStringLiteral("be"));
    ASSERT_EQ(filter->text(), QStringLiteral("be"));
    EXPECT_EQ(window->undoAction()->text(), QStringLiteral("&Undo")) << "not the document's step";

    // As Ctrl+Z there would: the filter's typing goes first, the document
    // stays as it is.
    clickMenuItem(window.get(), window->undoAction());
    EXPECT_TRUE(filter->text().isEmpty());
    EXPECT_EQ(appName(0), "AlphaZ");
    EXPECT_EQ(window->sidebar()->listView()->model()->rowCount(), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == filter; }));

    EXPECT_EQ(window->redoAction()->text(), QStringLiteral("&Redo"));
    clickMenuItem(window.get(), window->redoAction());
    EXPECT_EQ(filter->text(), QStringLiteral("be"));
    EXPECT_EQ(appName(0), "AlphaZ");
    clickMenuItem(window.get(), window->undoAction());
    ASSERT_TRUE(filter->text().isEmpty());

    // With nothing of its own left, the same item undoes the document.
    EXPECT_EQ(window->undoAction()->text(), QStringLiteral("&Undo Change Name"));
    clickMenuItem(window.get(), window->undoAction());
    EXPECT_EQ(appName(0), "Alpha");
    EXPECT_EQ(store.jsonText(), saved);
}

} // namespace

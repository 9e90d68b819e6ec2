// The menus and the document commands as a person reaches them: real key
// presses and clicks on a window of its own X server.
#include "AppTestSupport.h"

#include "AppDelegate.h"
#include "DocumentActions.h"
#include "DocumentWindow.h"
#include "FieldHelp.h"
#include "EditorTestSupport.h"
#include "JsonPreview.h"
#include "RealInput.h"
#include "Preferences.h"
#include "ScriptedPrompter.h"
#include "SourceStore.h"
#include "TourCardView.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// The members are public because the `done` lambdas in one test belong to a derived class yet read
// them through a plain `MenuKeysTest &`, which protected access would not allow.
class MenuKeysTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The prompter is a shared instance, so requests and answers from an earlier test, or an
        // earlier pass through SetUp, must go before the counts are checked.
        prompter.reset();
        ASSERT_TRUE(dir.isValid());
        // Quit is counted here rather than ending the test process. SetUp does not put the count
        // back to zero.
        delegate.exitApplication = [this] { ++exits; };
        // The file is written afresh on every call, so a "Typed Name" saved by an earlier pass
        // cannot satisfy a later one.
        path = writeFile(dir, QStringLiteral("lumen.json"), lumenSource);
        window = delegate.openFile(path);
        ASSERT_NE(window, nullptr);
        showActive(window);
        // Keys go where a person's keys go: to the focused field.
        nameField(*window)->setFocus(Qt::OtherFocusReason);
        // Focus can arrive some time after it was asked for. A key sent before then would miss the
        // name field.
        ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == nameField(*window); }));
    }

    // A key pressed and released, as the window system delivers it: to the
    // open menu, else to the window.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The target is looked up anew for each key, because the key before may have opened or
        // closed a menu. Tests therefore wait for a menu to show or go before pressing on.
        QWidget *target = QApplication::activePopupWidget();
        if (!target)
            target = window;
        QTest::keyClick(windowOf(target), Qt::Key(key), modifiers);
    }

    QMenu *menu(const char *objectName) const
    {
        // Gives nullptr when no menu has this object name.
        return window->menuBar()->findChild<QMenu *>(QLatin1String(objectName));
    }

    // Reads the file on disk, not the window's document, so an edit shows here only once it has
    // been saved.
    std::string saved() const { return readFile(path); }

    ScriptedPrompter &prompter = ScriptedPrompter::instance();
    QTemporaryDir dir;
    // Declared after `dir` and so destroyed before it: the windows go before the folder that holds
    // their file.
    AppDelegate delegate;
    // Not owned by the fixture. Closing the window deletes it, so the pointer is stale after
    // Ctrl+W or Quit.
    DocumentWindow *window = nullptr;
    QString path;
    int exits = 0;
};

TEST_F(MenuKeysTest, EachCommandIsOneActionInItsMenuAndOnItsButton)
{
    // A null button marks a command that is reached through its menu without a button to compare.
    const struct {
        DocumentCommand command;
        const char *menu;
        QToolButton *button;
    } cases[] = {
        {DocumentCommand::Save, "fileMenu", window->saveButton()},
        {DocumentCommand::SaveAs, "fileMenu", nullptr},
        {DocumentCommand::ExportJson, "fileMenu", window->exportButton()},
        {DocumentCommand::CopyJson, "editMenu", window->preview()->copyButton()},
        {DocumentCommand::Validate, "sourceMenu", window->validateButton()},
        {DocumentCommand::CheckLinks, "sourceMenu", nullptr},
        {DocumentCommand::FieldHelp, "helpMenu", window->helpButton()},
        {DocumentCommand::ShowFindings, "viewMenu", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(window->action(c.command)->text().toStdString());
        ASSERT_NE(menu(c.menu), nullptr);
        EXPECT_TRUE(menu(c.menu)->actions().contains(window->action(c.command)));
        // With the command as its default action, a button takes its enabled state and its click
        // from that one action. The next test relies on this.
        if (c.button) {
            EXPECT_EQ(c.button->defaultAction(), window->action(c.command));
        }
    }
    // The tour still finds the buttons by their names.
    EXPECT_EQ(window->saveButton()->objectName(), QStringLiteral("tour.save"));
    EXPECT_EQ(window->validateButton()->objectName(), QStringLiteral("tour.validate"));
    EXPECT_EQ(window->exportButton()->objectName(), QStringLiteral("tour.export"));
    EXPECT_EQ(window->helpButton()->objectName(), QStringLiteral("help"));
}

TEST_F(MenuKeysTest, ADisabledCommandIgnoresItsButtonItsMenuItemAndItsKey)
{
    QAction *save = window->action(DocumentCommand::Save);
    // The typed name is the marker: it would turn up in the file if any of the three routes still
    // saved.
    typeInto(nameField(*window), QStringLiteral("Typed Name"));
    // Only the action is disabled. The button has to follow by itself.
    save->setEnabled(false);
    EXPECT_FALSE(window->saveButton()->isEnabled());
    click(window->saveButton(), window->saveButton()->rect().center());
    press(Qt::Key_S, Qt::ControlModifier);
    press(Qt::Key_F, Qt::AltModifier);
    // Without this wait the plain S could go to the window and be typed into the field instead of
    // reaching the menu.
    ASSERT_TRUE(waitUntil([&] { return menu("fileMenu")->isVisible(); }));
    press(Qt::Key_S);
    // A disabled item does not close its menu when its letter is pressed, so Escape does.
    press(Qt::Key_Escape);
    EXPECT_EQ(saved(), lumenSource);

    save->setEnabled(true);
    EXPECT_TRUE(window->saveButton()->isEnabled());
    // The click and the menu may have moved the focus. It goes back to the field so that the
    // shortcut is pressed where the text was typed.
    nameField(*window)->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_NE(saved().find("Typed Name"), std::string::npos);
}

TEST_F(MenuKeysTest, TheStandardKeysRunTheirCommands)
{
    const struct {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        // Polled until true or until the wait runs out, so it must cope with being asked before
        // the command has had its effect.
        std::function<bool(MenuKeysTest &)> done;
    } cases[] = {
        // What was typed is saved: the key commits the field first.
        {"Save", Qt::Key_S, Qt::ControlModifier,
         [](MenuKeysTest &t) { return t.saved().find("Typed Name") != std::string::npos; }},
        {"Save As", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier,
         [](MenuKeysTest &t) { return t.prompter.saveRequests.size() == 1 && t.prompter.saveRequests[0].title == "Save As"; }},
        {"Field Help", Qt::Key_F1, Qt::NoModifier,
         [](MenuKeysTest &t) {
             // The callout may not exist yet when first polled, hence the null check. A callout
             // titled just "Field help" does not count as help for the focused field.
             return t.window->fieldHelp()->callout()
                 && t.window->fieldHelp()->callout()->card()->titleLabel()->text() != QStringLiteral("Field help");
         }},
        {"Quit", Qt::Key_Q, Qt::ControlModifier, [](MenuKeysTest &t) { return t.exits == 1; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the original file and an emptied prompter. Save As, for one,
        // expects exactly one save request.
        SetUp();
        typeInto(nameField(*window), QStringLiteral("Typed Name"));
        // Queued in every case, though only Quit is expected to ask about the typed, unsaved name.
        prompter.alertAnswers.push_back({1, false}); // Quit: "Don't Save"
        press(c.key, c.modifiers);
        EXPECT_TRUE(waitUntil([&] { return c.done(*this); }));
        // Quitting closed (and deleted) the window already.
        for (DocumentWindow *open : delegate.documentWindows())
            open->closeWithoutAsking();
    }
}

TEST_F(MenuKeysTest, CtrlWClosesTheWindow)
{
    press(Qt::Key_W, Qt::ControlModifier);
    // Nothing was typed, so there are no unsaved changes to ask about and the window can close at
    // once.
    EXPECT_TRUE(waitUntil([&] { return delegate.documentWindows().empty(); }));
}

TEST_F(MenuKeysTest, AltAndTheUnderlinedLetterOpenAMenuAndPickItsItem)
{
    const struct {
        int key;
        const char *menu;
    } menus[] = {
        {Qt::Key_F, "fileMenu"}, {Qt::Key_E, "editMenu"}, {Qt::Key_V, "viewMenu"},
        {Qt::Key_S, "sourceMenu"}, {Qt::Key_H, "helpMenu"}};
    for (const auto &m : menus) {
        SCOPED_TRACE(m.menu);
        press(m.key, Qt::AltModifier);
        ASSERT_TRUE(waitUntil([&] { return menu(m.menu)->isVisible(); }));
        press(Qt::Key_Escape);
        // The first Escape closes the menu but can leave the menu bar holding the keyboard. The
        // second, sent to the window since no popup is active, releases it.
        press(Qt::Key_Escape);
        // A popup still open would receive the next Alt key in place of the window.
        ASSERT_TRUE(waitUntil([&] { return !QApplication::activePopupWidget(); }));
    }

    // File ▸ Save by its letters, with the typed text committed first.
    nameField(*window)->setFocus(Qt::OtherFocusReason);
    typeInto(nameField(*window), QStringLiteral("Typed Name"));
    press(Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(waitUntil([&] { return menu("fileMenu")->isVisible(); }));
    press(Qt::Key_S);
    EXPECT_TRUE(waitUntil([&] { return saved().find("Typed Name") != std::string::npos; }));

    // Source ▸ Validate.
    press(Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(waitUntil([&] { return menu("sourceMenu")->isVisible(); }));
    press(Qt::Key_V);
    // Exactly one alert also shows that the save just before raised none.
    EXPECT_TRUE(waitUntil([&] { return prompter.alerts.size() == 1; }));
    EXPECT_EQ(prompter.alerts[0].text, QStringLiteral("No issues found"));
}

} // namespace

// The type switch from the keyboard and from assistive tools.
#include "HandsTestSupport.h"

#include "AppSidebar.h"
#include "Preferences.h"
#include "ScriptedPrompter.h"
#include "SegmentedControl.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// Works the type switch of a shown document window by keys, mouse and accessibility interface, and
// checks that the store's mode follows. SetUp sets the remembered mode before it creates the
// window and asserts that the store starts in Tesk, so a later Wend must come from the test's own
// input. Segment 0 of the switch selects Tesk and segment 1 Wend.
class TypeSwitchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedPrompter::instance().reset();
        Preferences::setSuppressGuidedSetup(true);
        Preferences::setRememberedMode(AppMode::Tesk);
        window = std::make_unique<DocumentWindow>(std::make_unique<SourceStore>());
        showOnDesktop(window.get());
        ASSERT_EQ(window->store().mode(), AppMode::Tesk);
    }
    // The focus sits on a segment, not on the switch itself, so the test is for a descendant. It
    // is false when nothing has the focus.
    bool switchHasFocus() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus && window->modeSwitch()->isAncestorOf(focus);
    }

    std::unique_ptr<DocumentWindow> window;
};

TEST_F(TypeSwitchTest, TabReachesTheSwitchAndTheKeysChangeTheType)
{
    // Keys sent to the window are routed by Qt to whichever widget has the focus; sent to a
    // widget, they would reach it even without the focus.
    QWindow *keys = window->windowHandle();
    // From the app list, Shift+Tab goes back through the filter above it to
    // the switch, and Tab forward again, as the eye goes.
    QListView *list = window->sidebar()->listView();
    // Clicking the first row puts the focus in the list, the starting point of the walk below.
    click(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
    ASSERT_EQ(QApplication::focusWidget(), list);
    // Qt reports Shift+Tab as the key Backtab with Shift held, not as Tab.
    QTest::keyClick(keys, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->sidebar()->filterField());
    QTest::keyClick(keys, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(switchHasFocus());
    QTest::keyClick(keys, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->sidebar()->filterField()) << "and Tab forward to the filter";
    QTest::keyClick(keys, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), list) << "then the list";
    QTest::keyClick(keys, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(keys, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(switchHasFocus());

    // The arrows choose the other segment, Space the focused one.
    window->modeSwitch()->segment(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(keys, Qt::Key_Right);
    EXPECT_EQ(window->store().mode(), AppMode::Wend);
    EXPECT_EQ(window->modeSwitch()->selectedIndex(), 1);
    QTest::keyClick(keys, Qt::Key_Left);
    EXPECT_EQ(window->store().mode(), AppMode::Tesk);
    // Left has just put the mode back to Tesk, so choosing segment 1 is a real change again.
    window->modeSwitch()->segment(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(keys, Qt::Key_Space);
    EXPECT_EQ(window->store().mode(), AppMode::Wend);
}

TEST_F(TypeSwitchTest, AClickLeavesTheFocusInTheField)
{
    // May be null when nothing has the focus; then there is no field to give it back to.
    QWidget *field = QApplication::focusWidget();
    window->modeSwitch()->segment(0)->setFocus(); // where a click would not put it
    if (field)
        field->setFocus();
    QAbstractButton *wend = window->modeSwitch()->segment(1);
    click(wend, wend->rect().center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->store().mode() == AppMode::Wend; }, 3000));
    // Checked only after the mode has changed, when the click has surely been handled.
    EXPECT_FALSE(switchHasFocus());
}

TEST_F(TypeSwitchTest, TheAccessibleToggleSwitchesTheTypeLikeAClick)
{
    // Qt owns the returned interface, so it is not deleted here.
    QAccessibleInterface *wend = QAccessible::queryAccessibleInterface(window->modeSwitch()->segment(1));
    ASSERT_TRUE(wend && wend->actionInterface());
    EXPECT_EQ(wend->text(QAccessible::Name), QStringLiteral("Wend"));
    ASSERT_TRUE(wend->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    wend->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // Read without waiting, so the action has to change the mode before doAction returns.
    EXPECT_EQ(window->store().mode(), AppMode::Wend);
    EXPECT_TRUE(wend->state().checked);
}

} // namespace

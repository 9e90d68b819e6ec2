// Choosing another app with the mouse shows its form from the top.
#include "HandsTestSupport.h"

#include "AppSidebar.h"
#include "ModeEditor.h"
#include "ModeEditorPane.h"
#include "Preferences.h"
#include "ScriptedPrompter.h"

#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

TEST(FormScrollTest, AnotherAppsFormStartsAtTheTop)
{
    ScriptedPrompter::instance().reset();
    Preferences::setSuppressGuidedSetup(true);
    QTemporaryDir dir;
    auto window = openDocument(dir, sourceWithApps({"Alpha", "Beta"}));
    QListView *list = window->sidebar()->listView();
    const auto rowCentre = [&](int row) { return list->visualRect(list->model()->index(row, 0)).center(); };

    click(list->viewport(), rowCentre(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->store().selection().isApp(); }, 5000));
    auto *scroll = window->modeEditorPane()->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    QScrollBar *bar = scroll->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 100; }, 5000)) << "the app form fits the pane";
    bar->setValue(bar->maximum()); // where the person scrolled to

    click(list->viewport(), rowCentre(2));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return window->store().selection().isApp() &&
               window->store().selection().appID() == window->store().source().apps[1].id;
    }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(bar->value(), 0);
    QLineEdit *name = nameField(*window);
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->visibleRegion().isEmpty()) << "the name field is in view";
}


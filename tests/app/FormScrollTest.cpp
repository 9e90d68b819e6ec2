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
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

// Scrolls one app's form to the bottom, selects another app with a real click and expects the same
// scroll bar back at zero.
TEST(FormScrollTest, AnotherAppsFormStartsAtTheTop)
{
    ScriptedPrompter::instance().reset();
    Preferences::setSuppressGuidedSetup(true);
    QTemporaryDir dir;
    auto window = openDocument(dir, sourceWithApps({"Alpha", "Beta"}));
    QListView *list = window->sidebar()->listView();
    // Row 0 of the list is not an app, so apps[0] sits in row 1 and apps[1] in row 2.
    const auto rowCentre = [&](int row) { return list->visualRect(list->model()->index(row, 0)).center(); };

    click(list->viewport(), rowCentre(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->store().selection().isApp(); }, 5000));
    auto *scroll = window->modeEditorPane()->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    QScrollBar *bar = scroll->verticalScrollBar();
    // The form must overflow the pane by a clear margin; if it fitted, the bar would stay at 0 and
    // the final check would pass without proving anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 100; }, 5000)) << "the app form fits the pane";
    bar->setValue(bar->maximum()); // where the person scrolled to

    click(list->viewport(), rowCentre(2));
    // isApp() already holds from the first click, so the wait also compares the ID to be sure that
    // the second app has been selected.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return window->store().selection().isApp() &&
               window->store().selection().appID() == window->store().source().apps[1].id;
    }, 5000));
    // Runs the event loop a little longer, so that layout and scrolling queued by the selection
    // are done before the bar is read.
    QTest::qWait(50);
    EXPECT_EQ(bar->value(), 0);
    QLineEdit *name = nameField(*window);
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->visibleRegion().isEmpty()) << "the name field is in view";
}

TEST(FormScrollTest, TheVersionsTableShowsAllSixColumnsAtTheDefaultSize)
{
    ScriptedPrompter::instance().reset();
    Preferences::setSuppressGuidedSetup(true);
    QTemporaryDir dir;
    auto window = openDocument(dir, sourceWithApps({"Alpha"}));
    QListView *list = window->sidebar()->listView();
    click(list->viewport(), list->visualRect(list->model()->index(1, 0)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->store().selection().isApp(); }, 5000));
    QTableView *table = nullptr;
    // The table is looked up again on each poll, because the form may appear only some time after
    // the selection has changed.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        table = window->modeEditorPane()->findChild<QTableView *>();
        return table && table->isVisible();
    }, 5000));
    QTest::qWait(50);
    QHeaderView *header = table->horizontalHeader();
    ASSERT_EQ(header->count(), 6);
    // The pixel at the right edge must belong to column 5. That alone would also hold for a column
    // cut off there, so the next check compares its right end with the viewport's width.
    const int last = header->logicalIndexAt(table->viewport()->width() - 1);
    EXPECT_EQ(last, 5) << "the last column in view";
    EXPECT_LE(header->sectionViewportPosition(5) + header->sectionSize(5), table->viewport()->width());
    EXPECT_EQ(header->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Min iOS"));
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    // The others give up room they do not need, so that an address shows
    // its beginning and end.
    EXPECT_GE(header->sectionSize(4), table->viewport()->width() / 5) << "the URL column keeps a fifth";
    // Column 4 is left out because it may be narrower than its content, which is then elided in
    // the middle.
    for (int column : {0, 1, 2, 3, 5})
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << "column " << column;
    EXPECT_EQ(table->textElideMode(), Qt::ElideMiddle);
    EXPECT_FALSE(table->wordWrap()) << "an address wraps after its scheme";
}

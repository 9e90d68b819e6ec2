// Reordering apps with a real mouse drag, in the sidebar and in the grid.
#include "HandsTestSupport.h"

#include "AppGridDelegate.h"
#include "AppGridView.h"
#include "AppSidebar.h"
#include "Preferences.h"
#include "ScriptedPrompter.h"

#include <QListView>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// Drags apps about with a simulated mouse in a document of three apps and reads the result from
// the store: app order, selection and unsaved state. In both views place 0 is not an app, so
// apps[n] sits at place n + 1: rowRect(1) and tileRect(1) are Alpha, apps[0].
class DragTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedPrompter::instance().reset();
        Preferences::setSuppressGuidedSetup(true);
        ASSERT_TRUE(dir.isValid());
        window = openDocument(dir, sourceWithApps({"Alpha", "Beta", "Gamma"}));
    }

    QListView *sidebarList() const { return window->sidebar()->listView(); }
    // In viewport coordinates, which is why the drags are sent to viewport() and not to the list
    // itself.
    QRect rowRect(int row) const { return sidebarList()->visualRect(sidebarList()->model()->index(row, 0)); }
    QListView *grid() const
    {
        auto *view = window->findChild<AppGridView *>();
        return view ? view->collectionView() : nullptr;
    }
    QRect tileRect(int item) const
    {
        // Goes through the delegate's geometry, so drop points are measured from the tile and not
        // from the whole grid cell.
        return AppGridDelegate::tileRect(grid()->visualRect(grid()->model()->index(item, 0)));
    }
    // Brings the grid's tiles into view in the source form.
    void showGrid()
    {
        ASSERT_NE(grid(), nullptr);
        auto *scroll = window->findChild<QScrollArea *>();
        if (scroll)
            scroll->ensureWidgetVisible(grid(), 0, 40);
        QTest::qWait(20);
    }

    // Declared before the window and so destroyed after it: the document's folder outlasts the
    // document.
    QTemporaryDir dir;
    std::unique_ptr<DocumentWindow> window;
};

TEST_F(DragTest, DraggingASidebarRowBelowAnotherMovesTheAppAndKeepsItSelected)
{
    SourceStore &store = window->store();
    QSignalSpy selections(&store, &SourceStore::selectionDidChange);
    // Alpha (row 1) onto the lower edge of Gamma (row 3): above row 4.
    const QRect gamma = rowRect(3);
    // One pixel inside the lower edge counts as between rows; the centre of the row would be a
    // drop onto it, which the next test shows to be refused.
    dragWithMouse(sidebarList()->viewport(), rowRect(1).center(), QPoint(gamma.center().x(), gamma.bottom() - 1));

    EXPECT_EQ(appNames(store), (std::vector<std::string>{"Beta", "Gamma", "Alpha"}));
    ASSERT_TRUE(store.selection().isApp());
    // The selection holds an app's id and not its place, so it follows Alpha from index 0 to index
    // 2.
    EXPECT_EQ(store.selection().appID(), store.source().apps[2].id);
    // The press selected Alpha once; crossing Beta and Gamma selected nothing.
    EXPECT_EQ(selections.count(), 1);
    EXPECT_TRUE(store.isDirty());
}

TEST_F(DragTest, SidebarDropsAboveTheSourceRowOrOntoARowChangeNothing)
{
    SourceStore &store = window->store();
    // Beta is dropped above row 0, where no app can go, then Alpha onto the middle of Gamma.
    dragWithMouse(sidebarList()->viewport(), rowRect(2).center(), QPoint(rowRect(0).center().x(), rowRect(0).top() + 1));
    dragWithMouse(sidebarList()->viewport(), rowRect(1).center(), rowRect(3).center());
    EXPECT_EQ(appNames(store), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_FALSE(store.isDirty());
}

TEST_F(DragTest, DraggingATileBeforeAnotherMovesTheAppWithoutOpeningIt)
{
    showGrid();
    SourceStore &store = window->store();
    QSignalSpy selections(&store, &SourceStore::selectionDidChange);
    // Alpha (item 1) onto the left half of Gamma's tile (item 3): before it.
    const QRect gamma = tileRect(3);
    dragWithMouse(grid()->viewport(), tileRect(1).center() + QPoint(0, 10),
                  QPoint(gamma.left() + 6, gamma.center().y()));
    // Gives a late reaction to the mouse release time to arrive, so that an app opened by it would
    // be noticed below.
    QTest::qWait(50);

    // Alpha lands before Gamma, index 2 in the old order, which is index 1 once Alpha has been
    // taken out of index 0.
    EXPECT_EQ(appNames(store), (std::vector<std::string>{"Beta", "Alpha", "Gamma"}));
    EXPECT_TRUE(store.selection().isSource());
    EXPECT_EQ(selections.count(), 0);
}

TEST_F(DragTest, ATileDroppedBeforeTheAddTileLandsFirst)
{
    showGrid();
    SourceStore &store = window->store();
    dragWithMouse(grid()->viewport(), tileRect(3).center() + QPoint(0, 10),
                  QPoint(tileRect(0).left() + 6, tileRect(0).center().y()));
    QTest::qWait(50);
    // Unlike the sidebar, the grid accepts a drop before place 0 and takes it as the first app's
    // place: Gamma goes from index 2 to 0.
    EXPECT_EQ(appNames(store), (std::vector<std::string>{"Gamma", "Alpha", "Beta"}));
    EXPECT_TRUE(store.selection().isSource());
}

} // namespace

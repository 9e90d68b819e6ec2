/*
 * Exercises the app grid through its real widgets with clicks, keys, tooltips, drops and painted
 * pixels, and mostly judges the outcome by the source store. Item 0 of the grid is the add tile,
 * so item n stands for apps[n - 1]; the numbers in the tests follow from that. Click positions and
 * sampled pixels come from the delegate's own rectangles, so they move along with the layout. The
 * fixture fills the store first and then builds the grid on it, and later store updates must reach
 * the live grid.
 */
#include "AppGridDelegate.h"
#include "AppGridView.h"
#include "AppListModel.h"
#include "ImageLoader.h"
#include "ImageServers.h"
#include "ScriptedPrompter.h"
#include "SourceStore.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

using namespace vantor;
using namespace vantor::test;

namespace {

class AppGridViewTest : public ::testing::Test {
public:
    void SetUp() override { ScriptedPrompter::instance().reset(); }

    // A grid over apps named by `names`, each with the bundle identifier
    // "org.example." and its name unless `bundleIDs` says otherwise.
    AppGridView &makeGrid(const std::vector<std::string> &names, std::vector<std::string> bundleIDs = {})
    {
        store.update([&](Source &s) {
            for (size_t i = 0; i < names.size(); ++i) {
                StoreApp app = StoreApp::makeNew();
                app.name = names[i];
                // The identifier list may be shorter than the names: with {"  ", "org.example.B"}
                // for three apps, C still gets "org.example.C".
                app.bundleIdentifier = i < bundleIDs.size() ? bundleIDs[i] : "org.example." + names[i];
                s.apps.push_back(app);
            }
        });
        grid = std::make_unique<AppGridView>(&store);
        // Only the width is chosen, and 400 gives four columns. The grid works out its height
        // itself, so the current one is passed back.
        grid->resize(400, grid->height());
        grid->show();
        return *grid;
    }

    QWidget *viewport() const { return grid->collectionView()->viewport(); }
    QRect itemRect(int item) const
    {
        return grid->collectionView()->visualRect(grid->collectionView()->model()->index(item, 0));
    }
    void clickStar(int item)
    {
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, AppGridDelegate::starRect(itemRect(item)).center());
    }
    void clickTile(int item)
    {
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, AppGridDelegate::iconRect(itemRect(item)).center());
        spin(10); // the click acts on the next turn of the event loop
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> shown;
        for (const StoreApp &app : store.source().apps)
            shown.push_back(app.name);
        return shown;
    }
    // An absent list and an empty one look the same here. A test that needs the difference has to
    // ask the store.
    std::vector<std::string> featured() const { return store.source().featuredApps.value_or(std::vector<std::string>{}); }

    SourceStore store;
    // Declared after the store it points to, so it is destroyed first.
    std::unique_ptr<AppGridView> grid;
};

} // namespace

TEST_F(AppGridViewTest, ShowsTheAddTileFirstAndCountsTheApps)
{
    makeGrid({});
    // Without any apps there is still one row, the add tile.
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->footerLabel()->text(), "0 apps in this source.");
    EXPECT_EQ(grid->instructionLabel()->text(),
              "Click the star on an app to feature it (up to five). Drag icons to reorder.");
    store.update([](Source &s) { s.apps.push_back(StoreApp::makeNew()); });
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->footerLabel()->text(), "1 app in this source.");
    store.update([](Source &s) { s.apps.push_back(StoreApp::makeNew()); });
    EXPECT_EQ(grid->footerLabel()->text(), "2 apps in this source.");
}

TEST_F(AppGridViewTest, ScreenReadersHearTheAddTileAsItReads)
{
    // A telling name, so that a source name read out on the add tile would be noticed.
    store.update([](Source &s) { s.name = "Hands"; });
    // The name of three spaces must be read as "Untitled App".
    makeGrid({"Alpha", "   "});
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(grid->collectionView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text(QAccessible::Name), QStringLiteral("Apps"));
    ASSERT_EQ(view->childCount(), 3);
    // The tiles in their order: never the source's name on the add tile.
    const QString names[] = {QStringLiteral("Add App…"), QStringLiteral("Alpha"), QStringLiteral("Untitled App")};
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface *tile = view->child(i);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->text(QAccessible::Name), names[i]) << i;
    }
}

TEST_F(AppGridViewTest, TheHeightFollowsTheRowsThatTheWidthAllows)
{
    // The figures fit 78 for the first column and 92 for each further one: 78 + 3 * 92 = 354 fits
    // into 400, while a fifth column would need 446. Too narrow a width still gives one column.
    EXPECT_EQ(AppGridView::columnsFor(400), 4);
    EXPECT_EQ(AppGridView::columnsFor(10), 1);
    EXPECT_EQ(AppGridView::columnsFor(77 + 92), 1);
    EXPECT_EQ(AppGridView::columnsFor(78 + 92), 2);
    // Seven apps and the add tile are eight tiles, so two rows of four with one gap between them:
    // 206 for the rows and 40 for the rest, 246 in all. With no apps one row remains and the gap
    // goes, which gives 136.
    EXPECT_EQ(AppGridView::heightFor(400, 7, 13, 13), 2 * 96 + 14 + 10 + 13 + 4 + 13);
    EXPECT_EQ(AppGridView::heightFor(400, 0, 13, 13), 96 + 10 + 13 + 4 + 13);

    makeGrid({"A", "B", "C", "D", "E", "F", "G"});
    // Lets pending layout events run before positions are read.
    QTest::qWait(0);
    // Measured rather than written as numbers, since label heights depend on the font.
    const int labels = grid->instructionLabel()->height() + grid->footerLabel()->height();
    // The widget adds topInset, which heightFor leaves out.
    EXPECT_EQ(grid->height(), 2 * 96 + 14 + 10 + 4 + labels + AppGridView::topInset);
    // The tiles are laid out in those four columns: the add tile and three
    // apps in the first row, the other four apps in the second.
    EXPECT_EQ(itemRect(3).top(), itemRect(0).top());
    EXPECT_GT(itemRect(4).top(), itemRect(3).top());
    EXPECT_EQ(itemRect(4).left(), itemRect(0).left());
    const QRect firstTile = AppGridDelegate::tileRect(itemRect(0));
    EXPECT_EQ(viewport()->mapTo(grid.get(), firstTile.topLeft()).x(), 0); // flush with the grid's edge
    // The last tile has to end within the view, so no scrolling is needed.
    EXPECT_LE(AppGridDelegate::tileRect(itemRect(7)).bottom(), grid->collectionView()->height());

    store.update([](Source &s) { s.apps.push_back(StoreApp::makeNew()); });
    // The eighth app makes nine tiles and so a third row. The height has to be right as soon as
    // the update returns.
    EXPECT_EQ(grid->height(), 3 * 96 + 2 * 14 + 10 + 4 + labels + AppGridView::topInset);
}

TEST_F(AppGridViewTest, StarsFeatureAtMostFiveAppsInTheOrderOfTheApps)
{
    makeGrid({"A", "B", "C", "D", "E", "F"});
    auto &prompter = ScriptedPrompter::instance();
    // E is starred first, yet it must come last in the list, because the order follows the apps
    // and not the clicks.
    for (int item : {5, 1, 2, 3, 4})
        clickStar(item);
    EXPECT_EQ(featured(), (std::vector<std::string>{"org.example.A", "org.example.B", "org.example.C", "org.example.D",
                                                    "org.example.E"}));
    EXPECT_TRUE(prompter.alerts.empty());
    EXPECT_TRUE(grid->model()->index(5).data(AppListModel::FeaturedRole).toBool());

    clickStar(6);
    ASSERT_EQ(prompter.alerts.size(), 1u);
    EXPECT_EQ(prompter.alerts[0].text, "You can feature up to five apps.");
    EXPECT_EQ(prompter.alerts[0].informativeText, "Remove a featured app before adding another.");
    EXPECT_EQ(prompter.alerts[0].buttons, QStringList{"OK"});
    EXPECT_EQ(featured().size(), 5u);

    // Removing B makes room, so F now fits without another alert.
    clickStar(2);
    clickStar(6);
    EXPECT_EQ(featured(), (std::vector<std::string>{"org.example.A", "org.example.C", "org.example.D", "org.example.E",
                                                    "org.example.F"}));
    EXPECT_EQ(prompter.alerts.size(), 1u);
    // Stars never select their tile.
    EXPECT_TRUE(store.selection().isSource());
}

TEST_F(AppGridViewTest, AnAppWithoutBundleIDCannotBeStarred)
{
    // A gets a blank identifier, B its usual one, and C falls back to the default.
    makeGrid({"A", "B", "C"}, {"  ", "org.example.B"});
    clickStar(1);
    // The refused click must not even create an empty list.
    EXPECT_FALSE(store.source().featuredApps.has_value());
    EXPECT_TRUE(ScriptedPrompter::instance().alerts.empty());
    EXPECT_TRUE(store.selection().isSource());

    struct Case {
        int item;
        QString tip;
    };
    // Stars B, so that the second tooltip below is the one for a featured app.
    clickStar(2);
    for (const Case &c : {Case{1, "Add a Bundle ID to feature this app."}, Case{2, "Featured App.\nClick to remove"}}) {
        const QPoint at = AppGridDelegate::starRect(itemRect(c.item)).center();
        QHelpEvent help(QEvent::ToolTip, at, viewport()->mapToGlobal(at));
        // sendEvent delivers at once, so the tooltip text can be read straight after it.
        QApplication::sendEvent(viewport(), &help);
        EXPECT_EQ(QToolTip::text(), c.tip);
    }
    EXPECT_EQ(AppGridDelegate::starToolTip(false, true), "Click to feature app");
    // The disabled star is drawn at 0.4 opacity: its dark circle is lighter
    // than the enabled one's.
    const QImage shot = grid->collectionView()->viewport()->grab().toImage();
    const auto starPixel = [&](int item) {
        const QRect star = AppGridDelegate::starRect(itemRect(item));
        return shot.pixelColor(star.left() + 4, star.center().y());
    };
    // C on item 3 can be featured but is not, so it differs from A in the disabled look. The
    // margin of 20 keeps small drawing differences from passing.
    EXPECT_GT(starPixel(1).lightness(), starPixel(3).lightness() + 20);
}

TEST_F(AppGridViewTest, ClickingTilesSelectsAppsAndTheAddTileAddsOne)
{
    makeGrid({"A", "B"});
    clickTile(2);
    ASSERT_TRUE(store.selection().isApp());
    EXPECT_EQ(store.selection().appID(), store.source().apps[1].id);
    // The choice lives in the store; the view itself must not keep a tile selected.
    EXPECT_TRUE(grid->collectionView()->selectionModel()->selectedIndexes().isEmpty());

    clickTile(0);
    // The new app goes to the end and becomes the selection, and it already has one version.
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "New App"}));
    EXPECT_EQ(store.selection().appID(), store.source().apps[2].id);
    EXPECT_EQ(store.source().apps[2].versions.size(), 1u);
    EXPECT_TRUE(store.isDirty());

    // Keyboard: Return on the current tile acts like a click.
    grid->collectionView()->setCurrentIndex(grid->collectionView()->model()->index(1, 0));
    QTest::keyClick(grid->collectionView(), Qt::Key_Return);
    spin(10);
    EXPECT_EQ(store.selection().appID(), store.source().apps[0].id);
}

TEST_F(AppGridViewTest, DropsMoveTheAppAndReorderTheFeaturedList)
{
    makeGrid({"X", "Y", "Z"});
    clickStar(1);
    clickStar(2);
    ASSERT_EQ(featured(), (std::vector<std::string>{"org.example.X", "org.example.Y"}));
    QListView *view = grid->collectionView();

    // The caller owns the returned data, hence the unique_ptr.
    std::unique_ptr<QMimeData> x(grid->dragData(1));
    // The data holds the app's zero-based row, not its item: item 1 is row 0.
    EXPECT_EQ(x->data(AppGridView::appRowMimeType()), "0");
    // The target is the item to drop in front of, counted before the move. X leaves the front and
    // lands ahead of Z, and the featured list follows the new order.
    EXPECT_TRUE(grid->dropApps(*x, view, 3)); // before Z's tile
    EXPECT_EQ(names(), (std::vector<std::string>{"Y", "X", "Z"}));
    EXPECT_EQ(featured(), (std::vector<std::string>{"org.example.Y", "org.example.X"}));

    std::unique_ptr<QMimeData> z(grid->dragData(3));
    // Nothing can stand ahead of the add tile, so target 0 means the first app.
    EXPECT_TRUE(grid->dropApps(*z, view, 0)); // before the add tile: first
    EXPECT_EQ(names(), (std::vector<std::string>{"Z", "Y", "X"}));
    std::unique_ptr<QMimeData> first(grid->dragData(1));
    // Now Z is moved. A drag from the viewport counts as the grid's own, and 4, one past the last
    // item, means the end.
    EXPECT_TRUE(grid->dropApps(*first, view->viewport(), 4)); // past the last tile: last
    EXPECT_EQ(names(), (std::vector<std::string>{"Y", "X", "Z"}));
}

TEST_F(AppGridViewTest, DropsFromElsewhereOrUnreadableAreRefused)
{
    makeGrid({"X", "Y"});
    // Shares the store, and its drags still count as foreign: only the grid's own view may be the
    // source.
    AppGridView other(&store);
    const Source before = store.source();
    std::unique_ptr<QMimeData> x(grid->dragData(1));
    EXPECT_FALSE(grid->dropApps(*x, other.collectionView(), 2));
    // Qt gives no source widget for a drag from another application.
    EXPECT_FALSE(grid->dropApps(*x, nullptr, 2));
    // The row has to be a plain number; even a leading space is refused.
    for (const QByteArray &text : {QByteArray("one"), QByteArray(""), QByteArray(" 1")}) {
        QMimeData garbled;
        garbled.setData(AppGridView::appRowMimeType(), text);
        EXPECT_FALSE(grid->dropApps(garbled, grid->collectionView(), 2)) << text.toStdString();
    }
    QMimeData none;
    EXPECT_FALSE(grid->dropApps(none, grid->collectionView(), 2));
    EXPECT_EQ(store.source(), before);

    QMimeData outOfRange;
    // Reads as row 7, which two apps do not have. The drop counts as handled but must leave the
    // source unchanged.
    outOfRange.setData(AppGridView::appRowMimeType(), "+7");
    EXPECT_TRUE(grid->dropApps(outOfRange, grid->collectionView(), 1));
    EXPECT_EQ(store.source(), before);

    // The add tile is never dragged.
    std::unique_ptr<QMimeData> addTile(grid->dragData(0));
    EXPECT_FALSE(addTile->hasFormat(AppGridView::appRowMimeType()));

    // A foreign drag is turned down by the grid itself.
    QDragEnterEvent enter(itemRect(1).center(), Qt::MoveAction, x.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(AppGridViewTest, IconsComeFromTheSharedCacheAndNeverShowForAnotherURL)
{
    ImageServer images;
    HeldServer slow;
    // The cache is shared by the whole process; icons left by earlier tests would spoil the fetch
    // counts.
    ImageLoader::shared().clearIcons();
    makeGrid({"A", "B"});
    const QString red = images.url("/red.png");
    const QString late = slow.url("/late.png");
    store.update([&](Source &s) {
        s.apps[0].iconURL = red.toStdString();
        s.apps[1].iconURL = late.toStdString();
    });
    // Grabbing paints the tiles, so each call shows the present state and also starts fetches that
    // are still due.
    const auto centreOfIcon = [&](int item) {
        return viewport()->grab().toImage().pixelColor(AppGridDelegate::iconRect(itemRect(item)).center());
    };
    centreOfIcon(1); // painting starts the fetches
    ASSERT_TRUE(waitUntil([&] { return centreOfIcon(1) == QColor(Qt::red); }));
    // The request must have reached the server before the icon is replaced, or there would be no
    // late answer to test.
    ASSERT_TRUE(waitUntil([&] { return slow.hasRequest("/late.png"); }));

    // B's tile now stands for another icon before its first one arrives.
    store.update([&](Source &s) { s.apps[1].iconURL = images.url("/blue.png").toStdString(); });
    // Green is used nowhere else here, so the outdated icon would show up at once.
    slow.answer("/late.png", pngBytes(Qt::green));
    ASSERT_TRUE(waitUntil([&] { return centreOfIcon(2) == QColor(Qt::blue); }));
    // Gives the late answer time to arrive and be drawn wrongly before the second look.
    spin(50);
    EXPECT_EQ(centreOfIcon(2), QColor(Qt::blue));

    // Another grid with the same icon does not download it again.
    const int fetches = ImageLoader::shared().fetchCount();
    AppGridView second(&store);
    second.resize(400, second.height());
    second.show();
    const QImage shot = second.collectionView()->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(AppGridDelegate::iconRect(second.collectionView()->visualRect(second.collectionView()->model()->index(1, 0))).center()),
              QColor(Qt::red));
    // Red came from the cache: the loader's count stays the same, and the server saw the address
    // once.
    EXPECT_EQ(ImageLoader::shared().fetchCount(), fetches);
    EXPECT_EQ(images.requests["/red.png"], 1);
}

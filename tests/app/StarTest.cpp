// A click on a tile's star features the app and nothing else.
#include "HandsTestSupport.h"

#include "AppGridDelegate.h"
#include "AppGridView.h"
#include "Preferences.h"
#include "ScriptedPrompter.h"

#include <QListView>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// Clicks stars and icons in the app grid of a document window and reads the outcome back from the
// store. A test calls open first, since clickStar and featured use the window and grid it sets.
// Click positions come from AppGridDelegate, which works them out from an item's visual rectangle.
// Item 0 of the grid is not an app: item n shows apps[n - 1], so clickStar(2) hits Beta in a
// document of Alpha and Beta.
class StarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedPrompter::instance().reset();
        Preferences::setSuppressGuidedSetup(true);
        ASSERT_TRUE(dir.isValid());
    }
    void open(std::initializer_list<const char *> names)
    {
        window = openDocument(dir, sourceWithApps(names));
        auto *view = window->findChild<AppGridView *>();
        ASSERT_NE(view, nullptr);
        grid = view->collectionView();
        if (auto *scroll = window->findChild<QScrollArea *>())
            scroll->ensureWidgetVisible(grid, 0, 40);
        QTest::qWait(20);
    }
    // Clicks the star of app tile `item` and lets the click settle.
    void clickStar(int item)
    {
        // A click that opened an app replaced the source form and its grid.
        ASSERT_TRUE(grid) << "the grid is gone: a star opened its app";
        const QRect star = AppGridDelegate::starRect(grid->visualRect(grid->model()->index(item, 0)));
        click(grid->viewport(), star.center());
        QTest::qWait(30);
    }
    std::vector<std::string> featured() const
    {
        // A missing list reads the same as an empty one, so taking off the last star may leave
        // either.
        return window->store().source().featuredApps.value_or(std::vector<std::string>());
    }

    // Members are destroyed in reverse order, so the window goes before the folder its document
    // lives in.
    QTemporaryDir dir;
    std::unique_ptr<DocumentWindow> window;
    // Turns null when the view is deleted, which is what lets clickStar notice a replaced form
    // instead of using a dangling pointer.
    QPointer<QListView> grid;
};

TEST_F(StarTest, AStarClickFeaturesTheAppAndKeepsTheSourceFormOpen)
{
    open({"Alpha", "Beta"});
    // Created after open, so the selection changes of loading are not counted.
    QSignalSpy selections(&window->store(), &SourceStore::selectionDidChange);
    clickStar(2);
    EXPECT_EQ(featured(), (std::vector<std::string>{"org.example.Beta"}));
    EXPECT_TRUE(window->store().selection().isSource()) << "the star opened its app";
    // A second click takes the star off again. The wrapper is needed because a failed ASSERT
    // inside clickStar returns only from clickStar.
    ASSERT_NO_FATAL_FAILURE(clickStar(2));
    EXPECT_TRUE(featured().empty());
    EXPECT_TRUE(window->store().selection().isSource());
    EXPECT_EQ(selections.count(), 0);
}

TEST_F(StarTest, TheRefusedSixthStarOnlyExplainsWhy)
{
    open({"A", "B", "C", "D", "E", "F"});
    // Items 1 to 6 are A to F: the first five clicks fill the list, and the sixth raises the one
    // alert and adds nothing.
    for (int item = 1; item <= 6; ++item)
        ASSERT_NO_FATAL_FAILURE(clickStar(item));
    EXPECT_EQ(featured().size(), 5u);
    ASSERT_EQ(ScriptedPrompter::instance().alerts.size(), 1u);
    EXPECT_EQ(ScriptedPrompter::instance().alerts.front().text, QStringLiteral("You can feature up to five apps."));
    EXPECT_TRUE(window->store().selection().isSource());
}

TEST_F(StarTest, AClickBesideTheStarStillOpensTheApp)
{
    open({"Alpha", "Beta"});
    const QRect tile = AppGridDelegate::iconRect(grid->visualRect(grid->model()->index(1, 0)));
    click(grid->viewport(), tile.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->store().selection().isApp(); }, 5000));
    EXPECT_EQ(window->store().selection().appID(), window->store().source().apps[0].id);
    EXPECT_TRUE(featured().empty());
}

} // namespace

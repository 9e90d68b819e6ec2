/*
 * Checks how moving apps and toggling stars keep the featured list in step with the app list. The
 * fixture owns one store, and setApps replaces its whole document before a recorder is attached,
 * so the recorded signals come just from the call under test. Accepted changes follow the rule
 * tested on its own at the end: walk the apps in order, keep those whose identifier is listed, and
 * store no list when none remain. Refused calls leave the document as it was.
 */
#include "DocumentTestSupport.h"

using namespace vantor;
using namespace vantor::test;
using Ids = std::vector<std::string>;
using Featured = std::optional<Ids>;

class FeaturedAppsTest : public PreferencesTest {
protected:
    // Leaving out featured stores an absent list, which is distinct from an empty one.
    void setApps(const Ids &ids, Featured featured = std::nullopt)
    {
        store.update([&](Source &source) {
            source = sourceWithApps(ids);
            source.featuredApps = featured;
        });
    }
    SourceStore store;
};

TEST_F(FeaturedAppsTest, MoveUsesInsertionPositionBeforeRemoval)
{
    struct Case {
        int from, to;
        Ids expected;
        bool changes;
    };
    // The target counts positions while the moved app is still in the list: 0 to 2 puts p before
    // r, and 0 to 3 puts it last. So 0 to 1 and 1 to 1 leave the order alone yet still count as
    // changes. A target out of range goes to the nearest end (99 and -4), while a starting index
    // out of range does nothing.
    const std::vector<Case> cases{
        {0, 2, {"q", "p", "r"}, true},  {2, 0, {"r", "p", "q"}, true},  {0, 3, {"q", "r", "p"}, true},
        {1, 0, {"q", "p", "r"}, true},  {0, 1, {"p", "q", "r"}, true},  {1, 1, {"p", "q", "r"}, true},
        {2, 99, {"p", "q", "r"}, true}, {2, -4, {"r", "p", "q"}, true}, {5, 0, {"p", "q", "r"}, false},
        {3, 0, {"p", "q", "r"}, false}, {-1, 0, {"p", "q", "r"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        setApps({"p", "q", "r"});
        const Source before = store.source();
        SignalRecorder recorder(store);

        store.moveApp(c.from, c.to);

        EXPECT_EQ(bundleIdentifiers(store.source()), c.expected);
        if (c.changes) {
            EXPECT_EQ(recorder.names, (std::vector<std::string>{"sourceDidChange", "documentStateDidChange"}));
        } else {
            EXPECT_TRUE(recorder.names.empty());
            EXPECT_EQ(store.source(), before);
        }
    }
}

TEST_F(FeaturedAppsTest, MoveRebuildsFeaturedListInAppOrder)
{
    setApps({"p", "q", "r"}, Ids{"r", "gone", "p"});
    // Moving r to the front gives r, p, q. The list is rebuilt from that order, which also drops
    // "gone", since no app has it.
    store.moveApp(2, 0);
    EXPECT_EQ(store.source().featuredApps, (Ids{"r", "p"}));

    setApps({"p", "q", "r"}, Ids{"gone"});
    store.moveApp(0, 2);
    EXPECT_EQ(store.source().featuredApps, std::nullopt) << "an empty result is absent";
}

TEST_F(FeaturedAppsTest, ToggleKeepsAppOrderAndEndsAbsent)
{
    setApps({"p", "q", "r"});
    struct Step {
        std::string toggle;
        Featured expected;
    };
    // The steps build on each other in one store: p is starred after r yet listed first, because
    // it comes first among the apps.
    const std::vector<Step> steps{{"r", Ids{"r"}}, {"p", Ids{"p", "r"}}, {"p", Ids{"r"}}, {"r", std::nullopt}};
    for (const Step &step : steps) {
        SignalRecorder recorder(store);
        EXPECT_TRUE(store.toggleFeatured(step.toggle));
        EXPECT_EQ(store.source().featuredApps, step.expected) << "after toggling " << step.toggle;
        EXPECT_EQ(recorder.names, (std::vector<std::string>{"sourceDidChange", "documentStateDidChange"}));
    }
}

TEST_F(FeaturedAppsTest, LimitRefusesAdditionButNotRemoval)
{
    setApps({"a", "b", "c", "d", "e", "f"}, Ids{"a", "b", "c", "d", "e"});
    const Source before = store.source();
    SignalRecorder recorder(store);

    // Five entries fill the default limit, so f is refused, while taking c off still works and
    // makes room.
    EXPECT_FALSE(store.toggleFeatured("f"));
    EXPECT_TRUE(recorder.names.empty());
    EXPECT_EQ(store.source(), before);

    EXPECT_TRUE(store.toggleFeatured("c"));
    EXPECT_EQ(store.source().featuredApps, (Ids{"a", "b", "d", "e"}));

    // A smaller limit given by the caller applies the same way.
    EXPECT_FALSE(store.toggleFeatured("f", 4));
    // Four entries remain, so the limit of 4 refused f just above, and maxFeatured has room for a
    // fifth.
    EXPECT_TRUE(store.toggleFeatured("f", SourceStore::maxFeatured));
    EXPECT_EQ(store.source().featuredApps, (Ids{"a", "b", "d", "e", "f"}));
}

TEST_F(FeaturedAppsTest, StaleEntriesCountTowardTheLimitUntilNormalised)
{
    setApps({"a", "b", "c", "d", "e", "f"}, Ids{"a", "b", "c", "d", "ghost"});

    EXPECT_FALSE(store.toggleFeatured("f")) << "the stale entry still fills a place";
    EXPECT_EQ(store.source().featuredApps, (Ids{"a", "b", "c", "d", "ghost"}));

    // Removing a rebuilds the list and ghost goes with it, so five entries become three. The
    // refused call before it did no such tidying.
    EXPECT_TRUE(store.toggleFeatured("a"));
    EXPECT_EQ(store.source().featuredApps, (Ids{"b", "c", "d"}));
}

TEST_F(FeaturedAppsTest, IdentifiersThatMatchNoAppAreDroppedYetReportSuccess)
{
    // No app has the identifier: the call succeeds, marks changed, and the
    // list ends as it was.
    setApps({"p", "q"}, Ids{"q"});
    SignalRecorder recorder(store);
    EXPECT_TRUE(store.toggleFeatured("nobody"));
    EXPECT_EQ(store.source().featuredApps, Ids{"q"});
    EXPECT_EQ(recorder.names.size(), 2u);

    // A stored identifier with surrounding spaces never matches the trimmed one.
    store.update([](Source &source) { source = sourceWithApps({" p "}); });
    // The toggle trims its argument to "p" while the app keeps " p ", so the rebuilt list has no
    // match and ends absent.
    EXPECT_TRUE(store.toggleFeatured(" p "));
    EXPECT_EQ(store.source().featuredApps, std::nullopt);
    EXPECT_TRUE(store.isDirty());
}

TEST_F(FeaturedAppsTest, BlankIdentifierChangesNothing)
{
    setApps({"p"});
    const Source before = store.source();
    SignalRecorder recorder(store);
    // The last entry is a no-break space and a line separator, so trimming has to know Unicode
    // spaces and not just the ASCII ones.
    for (const char *blank : {"", "   ", " \n\t", "\u00a0\u2028"}) EXPECT_FALSE(store.toggleFeatured(blank));
    EXPECT_TRUE(recorder.names.empty());
    EXPECT_EQ(store.source(), before);
}

TEST_F(FeaturedAppsTest, IsFeaturedComparesTrimmedIdentifier)
{
    setApps({"p", "q"});
    EXPECT_FALSE(store.isFeaturedBundleID("p")) << "an absent list counts as empty";
    ASSERT_TRUE(store.toggleFeatured("p"));
    EXPECT_TRUE(store.isFeaturedBundleID("p"));
    EXPECT_TRUE(store.isFeaturedBundleID("  p\n"));
    EXPECT_FALSE(store.isFeaturedBundleID("q"));
    EXPECT_FALSE(store.isFeaturedBundleID(" "));
}

TEST(NormalizedFeaturedApps, OrderOfAppsExistingOnlyAbsentWhenEmpty)
{
    const auto apps = sourceWithApps({"a", "b", "a", " c"}).apps;
    EXPECT_EQ(SourceStore::normalizedFeaturedApps(std::nullopt, apps), std::nullopt);
    EXPECT_EQ(SourceStore::normalizedFeaturedApps(Ids{}, apps), std::nullopt);
    // Identifiers are compared exactly here, without trimming: "c" does not match the app " c".
    EXPECT_EQ(SourceStore::normalizedFeaturedApps(Ids{"x", "c"}, apps), std::nullopt);
    // Two apps sharing an identifier both count.
    EXPECT_EQ(SourceStore::normalizedFeaturedApps(Ids{"b", "a", "b"}, apps), (Ids{"a", "b", "a"}));
    EXPECT_EQ(SourceStore::normalizedFeaturedApps(Ids{" c"}, apps), Ids{" c"});
}

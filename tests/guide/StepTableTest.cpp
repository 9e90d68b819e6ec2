/*
 * Checks the tour's step table and the field help derived from it. GuidedTourController::makeSteps
 * turns a SourceStore into an ordered list of steps whose callbacks keep consulting that store,
 * while fieldHelpTable turns such a list into one help entry per anchor. The tests address steps
 * by their position in the list, so inserting or moving a step means renumbering the indices here.
 * Host names in the texts come from Preferences when the steps are made, which is why a changed
 * setting shows up only in a newly made list.
 */
#include "FieldHelpTable.h"
#include "GuidedTourController.h"
#include "Preferences.h"
#include "SourceStore.h"
#include "TourAnchorID.h"

#include <gtest/gtest.h>

#include <map>

using namespace vantor;

namespace {

// Builds a new step list on each call, so the answer reflects the store's type at that moment and
// does not depend on a list the caller already holds.
std::vector<QString> applicableTitles(SourceStore &store)
{
    std::vector<QString> titles;
    for (const TourStep &step : GuidedTourController::makeSteps(&store))
        if (step.isApplicable()) titles.push_back(step.title);
    return titles;
}

// The order of the rows is the order of the tour. "Add a version" stands there twice with the same
// anchor because each source type has its own instructions; applicability later leaves one of the
// two.
TEST(TourSteps, TableHasSixteenStepsWithTheirAnchorsAndPlacements)
{
    SourceStore store;
    const auto steps = GuidedTourController::makeSteps(&store);
    struct Row {
        const char *title, *anchor;
        QStringList extras;
        TourPlacement placement;
    };
    const auto below = TourPlacement::below, right = TourPlacement::rightOf;
    const Row expected[] = {
        {"Choose your source type", "tour.mode", {}, below},
        {"Name your source", "tour.source.name", {"tour.source.subtitle", "tour.source.description"}, right},
        {"Add an icon, header & website", "tour.source.icon", {"tour.source.header", "tour.source.website"}, right},
        {"Set a tint color", "tour.source.tint", {}, right},
        {"Add your first app", "tour.source.apps", {}, right},
        {"App name & bundle ID", "tour.app.name", {"tour.app.bundle"}, right},
        {"Developer & description", "tour.app.developer", {"tour.app.description"}, right},
        {"App icon", "tour.app.icon", {}, right},
        {"Marketplace ID", "tour.app.marketplace", {}, right},
        {"Add a version", "tour.app.versions", {}, right},
        {"Add a version", "tour.app.versions", {}, right},
        {"Declare permissions", "tour.app.permissions", {}, right},
        {"Register your Developer ID", "tour.source.devid", {}, right},
        {"Federate your source", "tour.source.federation", {}, right},
        {"Validate your source", "tour.validate", {}, below},
        {"Save & publish", "tour.save", {}, below},
    };
    // A fatal check, because the loop below indexes expected by the position in steps and would
    // read past its end if the list had grown.
    ASSERT_EQ(steps.size(), std::size(expected));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Names the row in a failure message. The two "Add a version" rows print alike, so the
        // values in the message have to tell them apart.
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(steps[i].title, QLatin1String(expected[i].title));
        EXPECT_EQ(steps[i].anchorID, QLatin1String(expected[i].anchor));
        EXPECT_EQ(steps[i].extraAnchorIDs, expected[i].extras);
        EXPECT_EQ(steps[i].placement, expected[i].placement);
    }
    // Every anchor a step names is a declared identifier.
    for (const TourStep &step : steps) {
        // The extra anchors are copied first because << appends to the list it is given, and the
        // step itself is const.
        const QStringList named = QStringList(step.extraAnchorIDs) << step.anchorID;
        for (const QString &id : named)
            EXPECT_NE(std::find(TourAnchorID::all.begin(), TourAnchorID::all.end(), id.toStdString()),
                      TourAnchorID::all.end())
                << id.toStdString();
    }
}

// The lists hold step numbers counted from 1, whereas steps is indexed from 0. Wend leaves out 9,
// 11, 13 and 14, which gives the 12 titles checked first; Tesk leaves out only 10. One list made
// under Wend must answer correctly for both types, so isApplicable has to ask the store when
// called rather than remember the type.
TEST(TourSteps, ApplicabilityFollowsTheStoresTypeWhenAsked)
{
    SourceStore store;
    store.setMode(AppMode::Wend);
    const auto steps = GuidedTourController::makeSteps(&store);
    EXPECT_EQ(applicableTitles(store).size(), 12u);
    std::vector<int> wend, tesk;
    for (int i = 0; i < 16; ++i)
        if (steps[i].isApplicable()) wend.push_back(i + 1);
    store.setMode(AppMode::Tesk); // the same steps answer afresh
    for (int i = 0; i < 16; ++i)
        if (steps[i].isApplicable()) tesk.push_back(i + 1);
    EXPECT_EQ(wend, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 15, 16}));
    EXPECT_EQ(tesk, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16}));
}

TEST(TourSteps, ActionsSelectTheSourceOrMakeSureAnAppIsSelected)
{
    SourceStore store;
    const auto steps = GuidedTourController::makeSteps(&store);
    // Leaving "Add your first app" without apps adds "New App" and selects it.
    steps[4].onAdvance();
    // Fatal, since the next checks read apps[0].
    ASSERT_EQ(store.source().apps.size(), 1u);
    EXPECT_EQ(store.source().apps[0].name, "New App");
    EXPECT_EQ(store.selection(), Selection::app(store.source().apps[0].id));
    EXPECT_TRUE(store.isDirty());

    // Source steps switch back to the source form, app steps to an app.
    for (int sourceStep : {1, 2, 3, 4, 12, 13}) {
        // An app is selected before each onEnter, so the step has a selection to undo. The indices
        // count from 0: 1 to 4 are the source's name, images, tint and app list, 12 and 13 the
        // Developer ID and federation.
        store.setSelection(Selection::app(store.source().apps[0].id));
        steps[sourceStep].onEnter();
        EXPECT_TRUE(store.selection().isSource()) << sourceStep + 1;
    }
    // With a second app in the list, the checks can tell "selects the first app" from "keeps the
    // selected app".
    store.update([](Source &source) { source.apps.push_back(StoreApp::makeNew()); });
    // Indices 5 to 11 run from "App name & bundle ID" to "Declare permissions". Entering them from
    // the source form selects the first app and must not add another, so the count stays at 2.
    for (int appStep = 5; appStep <= 11; ++appStep) {
        store.setSelection(Selection::source());
        steps[appStep].onEnter();
        EXPECT_EQ(store.selection(), Selection::app(store.source().apps[0].id)) << appStep + 1;
        EXPECT_EQ(store.source().apps.size(), 2u);
    }
    // With an app selected, nothing changes.
    store.setSelection(Selection::app(store.source().apps[1].id));
    steps[5].onEnter();
    EXPECT_EQ(store.selection(), Selection::app(store.source().apps[1].id));
}

// The callbacks may be called after the store has been destroyed, so they must not rely on a plain
// pointer to it. Both actions are called on all steps without a check, so a step with nothing to
// do still needs something callable. Step 9, which depends on the type, answers false once there
// is no type to ask for.
TEST(TourSteps, OutlivingTheStoreIsHarmless)
{
    auto store = std::make_unique<SourceStore>();
    const auto steps = GuidedTourController::makeSteps(store.get());
    store.reset();
    for (const TourStep &step : steps) {
        step.onEnter();
        step.onAdvance();
    }
    EXPECT_FALSE(steps[8].isApplicable());
}

TEST(TourSteps, TextsJoinLinesAndNameTheConfiguredHosts)
{
    SourceStore store;
    auto steps = GuidedTourController::makeSteps(&store);
    EXPECT_EQ(steps[8].instruction.split('\n').size(), 6);
    EXPECT_EQ(steps[8].instruction.split('\n')[1], "1. Go to appstoreconnect.example and sign in.");
    EXPECT_EQ(steps[12].instruction.split('\n').size(), 5);
    EXPECT_EQ(steps[12].instruction.split('\n')[1], "1. Sign in at appstoreconnect.example.");
    EXPECT_TRUE(steps[13].instruction.contains("appears on sources.example.org. This"));
    EXPECT_TRUE(steps[13].instruction.contains("\"utm\" becomes @utm@social.nimbary.example, not"));
    EXPECT_EQ(steps[13].inApp, "Listed on sources.example.org so users can find and add it.");
    // The two version steps differ in their instructions but share the text about the app.
    EXPECT_EQ(steps[10].inApp, steps[9].inApp);
    EXPECT_EQ(steps[15].inApp, "People paste that URL into Nimbary's \"Add Source\" to see all your apps. You're done!");
    EXPECT_TRUE(steps[9].instruction.contains(QString::fromUtf8("Import .ipa\u2026")));

    {
        // The block ends this settings handle before the steps are made again. The three values
        // cover a plain replacement, a value that is refused so that the default host stays, and a
        // name whose surrounding spaces are trimmed.
        auto settings = Preferences::open();
        settings->setValue(Preferences::appStoreConnectHostKey(), "connect.corp.test");
        settings->setValue(Preferences::sourceDirectoryHostKey(), "<b>directory</b>"); // not a host name
        settings->setValue(Preferences::fediverseDomainKey(), " fedi.corp.test ");
    }
    steps = GuidedTourController::makeSteps(&store);
    EXPECT_EQ(steps[8].instruction.split('\n')[1], "1. Go to connect.corp.test and sign in.");
    EXPECT_TRUE(steps[13].instruction.contains("appears on sources.example.org."));
    EXPECT_TRUE(steps[13].instruction.contains("@utm@fedi.corp.test,"));
    // Takes the keys out again, because the settings outlast this test and the checks on the
    // default hosts above need them unset. The checks before it are non-fatal, so this clean-up
    // runs even when one of them fails.
    auto settings = Preferences::open();
    for (const QString &key : {Preferences::appStoreConnectHostKey(), Preferences::sourceDirectoryHostKey(),
                               Preferences::fediverseDomainKey()})
        settings->remove(key);
}

TEST(FieldHelp, EachElementGetsTheTextsOfItsStepForTheType)
{
    // Each anchor maps to its expected title under Wend and then under Tesk. An empty title means
    // no help for that type; "tour.export" belongs to no step, so it has none under either.
    const std::map<QString, std::pair<QString, QString>> expected{
        {"tour.mode", {"Choose your source type", "Choose your source type"}},
        {"tour.source.name", {"Name your source", "Name your source"}},
        {"tour.source.subtitle", {"Name your source", "Name your source"}},
        {"tour.source.description", {"Name your source", "Name your source"}},
        {"tour.source.icon", {"Add an icon, header & website", "Add an icon, header & website"}},
        {"tour.source.header", {"Add an icon, header & website", "Add an icon, header & website"}},
        {"tour.source.website", {"Add an icon, header & website", "Add an icon, header & website"}},
        {"tour.source.tint", {"Set a tint color", "Set a tint color"}},
        {"tour.source.apps", {"Add your first app", "Add your first app"}},
        {"tour.source.devid", {"", "Register your Developer ID"}},
        {"tour.source.federation", {"", "Federate your source"}},
        {"tour.app.name", {"App name & bundle ID", "App name & bundle ID"}},
        {"tour.app.bundle", {"App name & bundle ID", "App name & bundle ID"}},
        {"tour.app.developer", {"Developer & description", "Developer & description"}},
        {"tour.app.description", {"Developer & description", "Developer & description"}},
        {"tour.app.icon", {"App icon", "App icon"}},
        {"tour.app.marketplace", {"", "Marketplace ID"}},
        {"tour.app.versions", {"Add a version", "Add a version"}},
        {"tour.app.permissions", {"Declare permissions", "Declare permissions"}},
        {"tour.validate", {"Validate your source", "Validate your source"}},
        {"tour.save", {"Save & publish", "Save & publish"}},
        {"tour.export", {"", ""}},
    };
    SourceStore store;
    for (AppMode mode : allAppModes) {
        store.setMode(mode);
        const auto steps = GuidedTourController::makeSteps(&store);
        const auto table = fieldHelpTable(steps);
        for (const char *id : TourAnchorID::all) {
            // at() throws for an identifier that has no row, so a newly declared anchor cannot go
            // unnoticed here.
            const auto &[wendTitle, teskTitle] = expected.at(QLatin1String(id));
            const QString &title = mode == AppMode::Wend ? wendTitle : teskTitle;
            // The qualification is needed because the local variable title hides the function of
            // that name.
            SCOPED_TRACE(std::string(id) + " in " + vantor::title(mode));
            EXPECT_EQ(table.contains(QLatin1String(id)) ? table.value(QLatin1String(id)).title : QString(), title);
        }
        // The versions table explains the type's own way of adding versions.
        EXPECT_EQ(table.value("tour.app.versions").instruction,
                  mode == AppMode::Wend ? steps[9].instruction : steps[10].instruction);
        // An extra anchor takes over its step's placement as well as its texts: "tour.app.bundle"
        // is an extra of the step at "tour.app.name".
        EXPECT_EQ(table.value("tour.app.bundle").placement, TourPlacement::rightOf);
        EXPECT_EQ(table.value("tour.save").placement, TourPlacement::below);
    }
}

TEST(FieldHelp, AnOwnAnchorWinsOverAnEarlierExtraAnchor)
{
    // isApplicable is left unset here, yet the step's entries are expected in the table, so a step
    // counts as applicable by default.
    TourStep outlining;
    outlining.title = "outlines";
    outlining.anchorID = "a";
    outlining.extraAnchorIDs = {"b", "c"};
    TourStep own;
    own.title = "own";
    own.anchorID = "b";
    TourStep later;
    later.title = "later";
    later.anchorID = "x";
    later.extraAnchorIDs = {"c"};
    TourStep skipped;
    skipped.title = "skipped";
    skipped.anchorID = "a";
    skipped.isApplicable = [] { return false; };
    // Traced: "a" stays with outlining because skipped does not apply. "b" is first claimed as an
    // extra and then taken by own, whose main anchor it is. "c" is an extra of two steps, and the
    // earlier one keeps it.
    const auto table = fieldHelpTable({outlining, own, later, skipped});
    EXPECT_EQ(table.value("a").title, "outlines");
    EXPECT_EQ(table.value("b").title, "own");
    EXPECT_EQ(table.value("c").title, "outlines");
    EXPECT_EQ(table.value("x").title, "later");
}

} // namespace

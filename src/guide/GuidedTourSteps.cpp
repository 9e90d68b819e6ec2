// The step table of the guided tour, which also gives the field help texts.
#include "GuidedTourController.h"

#include "Preferences.h"
#include "Selection.h"
#include "SourceStore.h"
#include "TourAnchorID.h"

namespace vantor {

namespace {

// Turns the anchor constants, which are C strings, into the list that a step stores; the braces at
// the call sites can name as many as needed.
QStringList ids(std::initializer_list<const char *> anchorIDs)
{
    QStringList list;
    for (const char *id : anchorIDs) list << QString::fromLatin1(id);
    return list;
}

// Fills in the texts, anchors and placement. onEnter, onAdvance and isApplicable keep their
// TourStep defaults here; makeSteps sets them through steps.back() right after the push.
TourStep step(const QString &title, const char *anchorID, QStringList extraAnchorIDs, TourPlacement placement,
              const QString &instruction, const QString &why, const QString &inApp)
{
    TourStep s;
    s.title = title;
    s.instruction = instruction;
    s.why = why;
    s.inApp = inApp;
    s.anchorID = QString::fromLatin1(anchorID);
    s.extraAnchorIDs = std::move(extraAnchorIDs);
    s.placement = placement;
    return s;
}

} // namespace

// Builds the list in tour order. The texts are fixed at this point, while the lambdas look at the
// store each time they are called, so one list follows later mode and selection changes.
std::vector<TourStep> GuidedTourController::makeSteps(SourceStore *store)
{
    using namespace TourAnchorID;
    // The steps can outlive the store, so each lambda captures this guarded pointer by value and
    // tests it before use.
    const QPointer<SourceStore> weakStore(store);
    // Both tests are false once the store is gone, so steps tied to a mode then drop out. isWend
    // accepts any mode other than Tesk.
    const auto isTesk = [weakStore] { return weakStore && weakStore->mode() == AppMode::Tesk; };
    const auto isWend = [weakStore] { return weakStore && weakStore->mode() != AppMode::Tesk; };
    const auto selectSourceRow = [weakStore] {
        if (weakStore) weakStore->setSelection(Selection::source());
    };
    // Makes sure that an app is selected. An empty source gets a new app, a list without a
    // selection gets its first one, and an existing selection stays, so running this for each app
    // step in turn neither adds a second app nor switches away from the user's choice.
    const auto ensureAppSelected = [weakStore] {
        if (!weakStore) return;
        if (weakStore->source().apps.empty()) {
            StoreApp app = StoreApp::makeNew();
            // The id is read before the move, because the content of app must not be relied on
            // afterwards.
            const QUuid id = app.id;
            weakStore->addApp(std::move(app));
            weakStore->setSelection(Selection::app(id));
        } else if (!weakStore->selectedApp()) {
            // The list is not empty in this branch, so front() is valid.
            weakStore->setSelection(Selection::app(weakStore->source().apps.front().id));
        }
    };
    // Read once per list: a host setting changed during a tour shows up only when the steps are
    // built again.
    const QString connectHost = Preferences::appStoreConnectHost();
    const QString directoryHost = Preferences::sourceDirectoryHost();
    // Shared by the Wend and the Tesk variant of the version step.
    const QString versionInApp = tr("Drives the Install/Update button and the version shown on the app's page.");
    constexpr TourPlacement right = TourPlacement::rightOf;

    std::vector<TourStep> steps;
    // The mode chosen here decides which later steps apply; their tests run on every move, so
    // switching needs no rebuilt list.
    steps.push_back(step(
        tr("Choose your source type"), mode, {}, TourPlacement::below,
        tr("Every source is either Tesk or Wend. Tesk distributes Apple-notarized apps in the EU, Japan, and "
           "Brazil; Wend distributes .ipa files for worldwide sideloading. If you're just getting started, "
           "choose Wend."),
        tr("The type decides which fields your source needs and how each app is delivered to users."),
        tr("Nimbary uses this to decide how to parse your source.")));
    // The card points at the name field; subtitle and description are only outlined, and left out
    // while they are not shown.
    steps.push_back(step(
        tr("Name your source"), sourceName, ids({sourceSubtitle, sourceDescription}), right,
        tr("Select the source row in the sidebar, then type a Name. A Subtitle and Description are optional but "
           "recommended."),
        tr("The name identifies your source and is the first thing people see when they add it."),
        tr("Shown as the big title at the top of your source's page in Nimbary.")));
    // back() is the step just pushed, so a line like this must stay between its own push and the
    // next. showStep runs onEnter before it looks up the anchor, so the source row is selected by
    // then.
    steps.back().onEnter = selectSourceRow;
    steps.push_back(step(
        tr("Add an icon, header & website"), sourceIcon, ids({sourceHeader, sourceWebsite}), right,
        tr("Paste a public Icon URL (a square image), an optional Header URL (a wide banner), and your Website "
           "URL."),
        tr("A recognizable icon and a working link build trust and let users learn more about you."),
        tr("The icon appears in a circle next to your source name, the header is shown as a banner, and the "
           "website is linked on the About page.")));
    steps.back().onEnter = selectSourceRow;
    steps.push_back(step(tr("Set a tint color"), sourceTint, {}, right,
                         tr("Optionally enter a hex Tint Color like #F54F32."),
                         tr("It themes your source so it feels like your own brand."),
                         tr("Nimbary tints buttons and accents on your source's page with this color.")));
    steps.back().onEnter = selectSourceRow;
    steps.push_back(step(
        tr("Add your first app"), sourceApps, {}, right,
        tr("Click the + tile to create an app entry. Pressing Next Step will add one for you if you haven't."),
        tr("A source needs at least one app. Otherwise, why even have a source?"),
        tr("Each app becomes an installable card in the apps list of your source.")));
    steps.back().onEnter = selectSourceRow;
    // Leaving the step adds an app if there is none, as the instruction promises. This runs before
    // the next step is chosen, and so before the anchor of that step is looked up.
    steps.back().onAdvance = ensureAppSelected;
    steps.push_back(step(
        tr("App name & bundle ID"), appName, ids({appBundle}), right,
        tr("Fill in the app's Name and its Bundle ID. The Bundle ID must exactly match the app's "
           "CFBundleIdentifier (it's case-sensitive). For example: \"com.example.App\". After setting it, it "
           "should almost never be changed."),
        tr("Nimbary matches installs and updates by bundle ID. A mismatch will break installing and updating."),
        tr("The name is the app's title; the bundle ID is used internally to track the installed app.")));
    steps.push_back(step(tr("Developer & description"), appDeveloper, ids({appDescription}), right,
                         tr("Add the Developer name and a Description of what the app does."),
                         tr("These are required fields and help users decide whether to install."),
                         tr("Shown under the app title and in the expandable description on the app's page.")));
    steps.push_back(step(
        tr("App icon"), appIcon, {}, right, tr("Paste a public Icon URL for this app (a square PNG works well)."),
        tr("The icon is the most prominent part of the app card. It should match the real app icon."),
        tr("Displayed as the rounded app icon on the card and detail page.")));
    // The host goes in after translation, so a translated text has to keep the %1.
    steps.push_back(step(
        tr("Marketplace ID"), appMarketplace, {}, right,
        tr("Enter the Marketplace ID here. It is the Apple-assigned ID for your app (also called the Apple ID) "
           "surfaced in App Store Connect after notarization. To find it:\n"
           "1. Go to %1 and sign in.\n"
           "2. Open Apps and select your app.\n"
           "3. Choose Distribution from the top tabs.\n"
           "4. Open App Information in the sidebar.\n"
           "5. Copy the Apple ID shown under General Information and paste it here.")
            .arg(connectHost),
        tr("Tesk installs are Apple-notarized; the marketplace ID ties this entry to the notarized app."),
        tr("Nimbary Tesk uses it to verify and install the notarized build.")));
    // In Wend mode advance passes over this step and showStep leaves it out of the count.
    steps.back().isApplicable = isTesk;
    // Two steps share this title and the appVersions anchor, this one for Wend and the next for
    // Tesk. Their tests exclude each other, so at most one applies at a time, and fieldHelpTable
    // picks the text that fits the current mode.
    steps.push_back(step(
        tr("Add a version"), appVersions, {}, right,
        tr("Add at least one version. Click Import .ipa… to autofill the version number, build, and size, then "
           "set its Download URL. You can also add or edit rows by hand with the +/- buttons."),
        tr("The version row is what Nimbary actually downloads and installs. Without it, there's nothing to "
           "install."),
        versionInApp));
    steps.back().isApplicable = isWend;
    steps.push_back(step(
        tr("Add a version"), appVersions, {}, right,
        tr("Add at least one version from your ADP. Either click Import manifest.json… and pick a downloaded "
           "ADP's manifest.json, or enter your ADP ID above and use Check & Download ADP… to fetch it and "
           "generate the version automatically. Then host the ADP and set the version's Download URL to its "
           "manifest.json."),
        tr("The version row is what Nimbary actually downloads and installs. Pulling it from the ADP manifest "
           "keeps the version, build, and size accurate."),
        versionInApp));
    steps.back().isApplicable = isTesk;
    steps.push_back(step(
        tr("Declare permissions"), appPermissions, {}, right,
        tr("List the app's Entitlements and Privacy usage strings (if any, one per line). For example: "
           "\"NSCameraUsageDescription = reason\"."),
        tr("Nimbary surfaces what an app can access so users can make an informed choice."),
        tr("Shown in the Permissions section of the app's page before installing.")));
    steps.push_back(step(
        tr("Register your Developer ID"), sourceDeveloperID, {}, right,
        tr("Click Register Developer ID… and enter your Developer ID and the email on your developer account. To "
           "find your Developer ID:\n"
           "1. Sign in at %1.\n"
           "2. Click your name or profile icon in the top-right corner, then choose Edit Profile.\n"
           "3. Copy the Developer ID shown there and paste it here.\n"
           "Note: this is your App Store Connect Developer ID, not your Team ID. Accept the Alternative Terms "
           "Addendum for the EU first.")
            .arg(connectHost),
        tr("Tesk requires a registered developer to authorize alternative distribution. Registering returns a "
           "short-lived security token you then add as a marketplace in App Store Connect. Vantor shows it here "
           "with a Copy button and step-by-step instructions."),
        tr("Used to add Nimbary Tesk as an alternative marketplace in App Store Connect.")));
    steps.back().isApplicable = isTesk;
    // The app steps before this one leave an app selected, so the source row has to be selected
    // again. If the field were not on show, the card would be centred over the window without an
    // arrow.
    steps.back().onEnter = selectSourceRow;
    steps.push_back(step(
        tr("Federate your source"), sourceFederation, {}, right,
        tr("Optionally pick a Fediverse Username for your source, then federate it so it appears on %1. This is "
           "the username for your source's own fediverse account (e.g. \"utm\" becomes %2, not your personal "
           "Mastodon handle). Choose carefully: it can't be changed later.")
            .arg(directoryHost, QStringLiteral("@utm@") + Preferences::fediverseDomain()),
        tr("Federation makes your source discoverable to the wider Nimbary community, and gives it a fediverse "
           "account people can follow for app updates."),
        tr("Listed on %1 so users can find and add it.").arg(directoryHost)));
    steps.back().isApplicable = isTesk;
    steps.back().onEnter = selectSourceRow;
    // This step and the next get no entry action here, and their cards go below the anchor instead
    // of to its right.
    steps.push_back(step(
        tr("Validate your source"), validate, {}, TourPlacement::below,
        tr("Click Validate to check for missing required fields and common mistakes before you publish."),
        tr("Catching problems now avoids a broken source that won't load in Nimbary."),
        tr("A clean validation means Nimbary can parse your source.json without errors.")));
    // Last in the list: Next finds no further step here, so advance calls finish and the tour
    // ends.
    steps.push_back(step(
        tr("Save & publish"), save, {}, TourPlacement::below,
        tr("Save your source.json (or use Export JSON), then host the file at a public URL."),
        tr("Users add a source by its URL. The hosted JSON is what Nimbary fetches. The hosted JSON must be "
           "publicly and directly accessible. A common way to host it is on a GitHub repo. If you do this, the "
           "source URL should be the link to the raw file."),
        tr("People paste that URL into Nimbary's \"Add Source\" to see all your apps. You're done!")));

    // Steps on app fields make sure there is an app to show.
    for (TourStep &s : steps)
        if (s.anchorID.startsWith(QLatin1String("tour.app."))) s.onEnter = ensureAppSelected;
    // The prefix loop overwrites any onEnter set above, so a step on such an anchor needs no line
    // of its own, but a custom entry action given to it earlier would be lost.
    return steps;
}

} // namespace vantor

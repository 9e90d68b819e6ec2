/*
 * Runs the .ipa and manifest imports against a store with a selected app and checks what they
 * leave in it. Each import goes straight through VersionImport with a file built in a scratch
 * folder, so no file panel takes part. Results are read from two places: the store's source and
 * signals, and the alerts recorded by the process-wide ScriptedPrompter. A successful import puts
 * a version on top of the app's list, while a failed one shows an alert and leaves the source as
 * it was.
 */
#include "BusyCursor.h"
#include "FormsTestSupport.h"
#include "InspectFixtures.h"
#include "ScriptedPrompter.h"
#include "VersionImport.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;
namespace fs = std::filesystem;

namespace {

class VersionImportTest : public ::testing::Test {
protected:
    // The prompter is shared by all tests in the process, so an alert or an onAsk hook left by one
    // test would otherwise show up in the next.
    void SetUp() override { ScriptedPrompter::instance().reset(); }

    const std::vector<Alert> &alerts() const { return ScriptedPrompter::instance().alerts; }

    StoreWithApp doc;
    ScratchFolder folder;
};

} // namespace

TEST_F(VersionImportTest, AnIpaFillsABlankAppAndAddsATopVersion)
{
    doc.store.updateSelectedApp([](StoreApp &app) {
        // A name of nothing but whitespace has to count as blank, just as the empty bundle
        // identifier does; otherwise the import would keep it.
        app.name = "  \n";
        app.bundleIdentifier.clear();
        // The archive brings the same key with another text, which shows which side wins when both
        // have one.
        app.appPermissions.privacy = {{"NSCameraUsageDescription", "Ours"}};
        app.appPermissions.entitlements = {"com.apple.developer.kept"};
    });
    const fs::path ipa = buildIPA(folder, "Demo.ipa",
                                  {{"CFBundleDisplayName", " Demo App"},
                                   {"CFBundleIdentifier", "com.example.demo"},
                                   {"CFBundleShortVersionString", "2.1"},
                                   {"CFBundleVersion", "210"},
                                   {"MinimumOSVersion", "17.0"},
                                   {"NSCameraUsageDescription", "Theirs"},
                                   {"NSPhotoLibraryUsageDescription", "Pick photos"}});
    const StoreApp before = doc.app();
    // Created after the setup edit, so the count covers the import alone: filling in the app,
    // merging permissions and adding the version must come to one rebuild.
    QSignalSpy rebuilt(&doc.store, &SourceStore::selectionDidChange);

    ASSERT_TRUE(VersionImport::importIPA(doc.store, ipa, nullptr));
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_TRUE(doc.store.isDirty());

    const StoreApp app = doc.app();
    // The leading space survives: trimming decides only whether the old name is blank, not what is
    // stored.
    EXPECT_EQ(app.name, " Demo App");
    EXPECT_EQ(app.bundleIdentifier, "com.example.demo");
    // Merged by key: the camera text the app already had stays, and only the missing photo library
    // entry is added.
    EXPECT_EQ(app.appPermissions.privacy,
              (std::map<std::string, std::string>{{"NSCameraUsageDescription", "Ours"},
                                                  {"NSPhotoLibraryUsageDescription", "Pick photos"}}));
    EXPECT_EQ(app.appPermissions.entitlements, before.appPermissions.entitlements);
    // Fatal on failure, because the lines below take the first element and compare everything
    // after it.
    ASSERT_EQ(app.versions.size(), before.versions.size() + 1);
    const AppVersion &top = app.versions.front();
    EXPECT_EQ(top.version, "2.1");
    EXPECT_EQ(top.buildVersion, "210");
    EXPECT_EQ(top.minOSVersion, "17.0");
    // The size is that of the .ipa on disk, not of its unpacked content.
    EXPECT_EQ(top.size, int64_t(fs::file_size(ipa)));
    EXPECT_EQ(top.downloadURL, "");
    EXPECT_FALSE(top.marketingVersion || top.localizedDescription || top.assetURLs || top.maxOSVersion);
    // The stored date must carry its UTC mark; a local time would parse too, but with another time
    // spec.
    EXPECT_EQ(QDateTime::fromString(QString::fromStdString(top.date), Qt::ISODate).timeSpec(), Qt::UTC);
    // Comparing lengths fixes the format without knowing the time: 20 characters leave no room for
    // fractions of a second or a numeric offset.
    EXPECT_EQ(top.date.size(), std::string("2025-01-31T12:00:00Z").size());
    // The earlier versions move down by one place, unchanged and in the same order.
    EXPECT_EQ(std::vector<AppVersion>(app.versions.begin() + 1, app.versions.end()), before.versions);
}

TEST_F(VersionImportTest, NamedAppsKeepTheirNamesAndMissingNumbersDefault)
{
    doc.store.updateSelectedApp([](StoreApp &app) {
        app.name = "Mine";
        app.bundleIdentifier = "com.example.mine";
    });
    // This archive has no version, build or minimum system keys, so the defaults have to step in;
    // its name and identifier differ from those the app already has.
    const fs::path ipa = buildIPA(folder, "Bare.ipa", {{"CFBundleName", "Other"}, {"CFBundleIdentifier", "com.x"}});
    ASSERT_TRUE(VersionImport::importIPA(doc.store, ipa, nullptr));
    ASSERT_TRUE(VersionImport::importIPA(doc.store, ipa, nullptr));

    const StoreApp app = doc.app();
    EXPECT_EQ(app.name, "Mine");
    EXPECT_EQ(app.bundleIdentifier, "com.example.mine");
    EXPECT_EQ(app.versions[0].version, "1.0");
    EXPECT_EQ(app.versions[0].buildVersion, "1");
    // A missing minimum system version stays unset instead of getting a default like the other
    // two.
    EXPECT_EQ(app.versions[0].minOSVersion, std::nullopt);
    EXPECT_EQ(app.versions[1].version, "1.0"); // imported twice: two versions, no check
}

TEST_F(VersionImportTest, ABrokenIpaShowsTheInspectorsMessageAndChangesNothing)
{
    // A zip without Payload/*.app, and a file that is no zip at all.
    writeFile(folder.path("tree/readme.txt"), "hello");
    ASSERT_TRUE(runZip(folder.path("tree"), {"-q", QString::fromStdString(folder.path("NoApp.ipa").string()),
                                             "readme.txt"}));
    writeFile(folder.path("Garbage.ipa"), "not a zip");
    doc.store.save(); // no file: stays dirty, but the source is what we compare
    const Source before = doc.store.source();
    // Both spies start after save(), so what save() may emit is not counted against the imports.
    QSignalSpy rebuilt(&doc.store, &SourceStore::selectionDidChange);
    QSignalSpy changed(&doc.store, &SourceStore::sourceDidChange);

    EXPECT_FALSE(VersionImport::importIPA(doc.store, folder.path("NoApp.ipa"), nullptr));
    EXPECT_FALSE(VersionImport::importIPA(doc.store, folder.path("Garbage.ipa"), nullptr));
    ASSERT_EQ(alerts().size(), 2u);
    EXPECT_EQ(alerts()[0].text, "No Payload/*.app found inside the .ipa.");
    // The alert names no buttons of its own.
    EXPECT_EQ(alerts()[0].buttons, QStringList());
    // Only the presence of a message is checked here, since its wording for an unreadable archive
    // is not fixed by this test.
    EXPECT_FALSE(alerts()[1].text.isEmpty());
    EXPECT_EQ(doc.store.source(), before);
    EXPECT_EQ(rebuilt.count(), 0);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(VersionImportTest, AManifestAddsItsVersionOrReportsWhyNot)
{
    // Empty strings count as missing: both version fields are there but blank, and the defaults
    // "1.0" and "1" are expected.
    writeFile(folder.path("manifest.json"),
              R"({"shortVersionString": "", "bundleVersion": "", "minimumSystemVersion": "17.4", "size": 1234})");
    ASSERT_TRUE(VersionImport::importManifest(doc.store, folder.path("manifest.json"), nullptr));
    const AppVersion top = doc.app().versions.front();
    EXPECT_EQ(top.version, "1.0");
    EXPECT_EQ(top.buildVersion, "1");
    EXPECT_EQ(top.downloadURL, "");

    // Counted after the successful import, so the broken manifest is measured against a list that
    // already holds the new version.
    const size_t count = doc.app().versions.size();
    writeFile(folder.path("bad.json"), "[1, 2");
    EXPECT_FALSE(VersionImport::importManifest(doc.store, folder.path("bad.json"), nullptr));
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_FALSE(alerts()[0].text.isEmpty());
    EXPECT_EQ(doc.app().versions.size(), count);
}

TEST_F(VersionImportTest, WithoutASelectedAppNothingIsAdded)
{
    // With the source itself selected there is no app to receive a version, even though the
    // archive is a good one.
    doc.store.setSelection(Selection::source());
    const Source before = doc.store.source();
    const fs::path ipa = buildIPA(folder, "Demo.ipa", {{"CFBundleIdentifier", "com.example.demo"}});
    VersionImport::importIPA(doc.store, ipa, nullptr);
    EXPECT_EQ(doc.store.source(), before);
}

TEST_F(VersionImportTest, TheBusyCursorCoversTheUnzipAndNotTheAlertAfterIt)
{
    std::vector<bool> busyAtAlert;
    // The hook runs while importIPA is still waiting for its alert, the only moment at which a
    // cursor left on too long can be seen.
    ScriptedPrompter::instance().onAsk = [&](const Alert &) {
        busyAtAlert.push_back(QGuiApplication::overrideCursor() != nullptr);
    };
    writeFile(folder.path("Garbage.ipa"), "not a zip");
    EXPECT_FALSE(VersionImport::importIPA(doc.store, folder.path("Garbage.ipa"), nullptr));
    // One entry means one alert, and false means that the wait cursor was already gone when it
    // appeared.
    EXPECT_EQ(busyAtAlert, std::vector<bool>{false});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    const fs::path ipa = buildIPA(folder, "Demo.ipa", {{"CFBundleIdentifier", "com.example.demo"}});
    {
        BusyCursor outer; // one the caller already shows stays up
        ASSERT_TRUE(VersionImport::importIPA(doc.store, ipa, nullptr));
        // Qt keeps override cursors on a stack, so the import may take off only the one it put
        // there itself.
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // The outer cursor goes at the end of its scope, which leaves the stack empty again.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

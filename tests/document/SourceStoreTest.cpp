/*
 * Drives a store through loading, saving, editing, selecting and switching type, and checks both
 * its state and the exact order of its signals. A recorder is usually attached after the setup, so
 * that it holds only the signals of the step under test, and its names are cleared between steps.
 * The type and the recent list live in the preferences, which stores share, so a test that needs a
 * certain type writes it before making the store. Reading a file and adopting it are also tested
 * apart, since the reading may run on another thread.
 */
#include "DocumentTestSupport.h"

#include "AppIdentity.h"
#include "Preferences.h"
#include "RecentSources.h"
#include "SourceSerializer.h"
#include "SourceStoreRelay.h"

#include <QDir>

#include <future>

using namespace vantor;
using namespace vantor::test;
using Names = std::vector<std::string>;

namespace {

// Opens as the Wend type. The second featured entry names an app that is not in the list, to show
// that loading does not tidy such entries away.
const std::string wendFile = R"({
  "name": "Wend Source",
  "featuredApps": ["com.example.alpha", "com.example.gone"],
  "apps": [{
    "name": "Alpha", "bundleIdentifier": "com.example.alpha", "developerName": "Dev",
    "localizedDescription": "An app", "iconURL": "https://example.com/a.png",
    "versions": [{"version": "1.0", "buildVersion": "1", "date": "2024-01-01",
                  "downloadURL": "https://example.com/a.ipa", "size": 10}],
    "appPermissions": {"entitlements": [], "privacy": {}}
  }]
})";

// Opens as the Tesk type, which is also the default. Its marketplaceID is what the JSON text test
// looks for after a switch of type.
const std::string teskFile = R"({
  "name": "Tesk Source",
  "apps": [{
    "name": "Beta", "bundleIdentifier": "com.example.beta", "marketplaceID": "123",
    "developerName": "Dev", "localizedDescription": "An app", "iconURL": "https://example.com/b.png",
    "versions": [], "appPermissions": {"entitlements": [], "privacy": {}}
  }]
})";

// Gives an invalid value if nothing was stored. The tests need that difference, as a stored 0 and
// no value at all both lead to Tesk.
QVariant storedPreference(const char *suffix) { return Preferences::open()->value(identityKey(suffix)); }

} // namespace

class SourceStoreTest : public PreferencesTest {};

TEST_F(SourceStoreTest, NewStoreIsCleanDefaultAndSilent)
{
    SourceStore store;
    EXPECT_EQ(store.source(), Source::makeDefault());
    EXPECT_FALSE(store.fileURL());
    EXPECT_FALSE(store.isDirty());
    EXPECT_EQ(store.selection(), Selection::source());
    EXPECT_EQ(store.mode(), AppMode::Tesk);
    EXPECT_FALSE(storedPreference("mode").isValid()) << "construction must not write the default";
}

TEST_F(SourceStoreTest, NewStoreStartsWithRememberedModeOrTesk)
{
    // Only the integer 1 selects Wend. Unknown numbers fall back to Tesk, and so do other types,
    // even the string "1" and true, which a plain conversion to int would turn into 1.
    const std::vector<std::pair<QVariant, AppMode>> cases{
        {QVariant(1), AppMode::Wend},          {QVariant(0), AppMode::Tesk},
        {QVariant(7), AppMode::Tesk},          {QVariant(-1), AppMode::Tesk},
        {QVariant(QStringLiteral("1")), AppMode::Tesk}, {QVariant(true), AppMode::Tesk},
        {QVariant(1.5), AppMode::Tesk},
    };
    for (const auto &[stored, expected] : cases) {
        // Has to be in place before the store is made in the next line, since a new store starts
        // with the remembered type.
        Preferences::open()->setValue(identityKey("mode"), stored);
        SourceStore store;
        EXPECT_EQ(store.mode(), expected) << stored.toString().toStdString();
    }
}

TEST_F(SourceStoreTest, LoadOfOtherTypeReportsModeFirstThenLoadSourceAndState)
{
    TempFolder folder;
    folder.write("wend.json", wendFile);
    SourceStore store;
    SignalRecorder recorder(store);

    ASSERT_TRUE(store.load(folder.url("wend.json")).ok());

    // The type comes first, so whoever reacts to documentDidLoad already finds the store in the
    // mode that fits the file.
    const Names expected{"modeDidChange", "documentDidLoad", "sourceDidChange", "documentStateDidChange"};
    EXPECT_EQ(recorder.names, expected);
    EXPECT_EQ(recorder.relayed, expected) << "the relay forwards every signal with the store";
    EXPECT_EQ(store.mode(), AppMode::Wend);
    EXPECT_EQ(storedPreference("mode"), QVariant(1));
    EXPECT_FALSE(store.isDirty());
    EXPECT_EQ(store.fileURL(), folder.url("wend.json"));
    EXPECT_EQ(store.source().name, "Wend Source");
    // Stale featured entries stay as read until the first toggle or move.
    EXPECT_EQ(store.source().featuredApps, (std::vector<std::string>{"com.example.alpha", "com.example.gone"}));
    // Stops the test here if the list is empty, because first() may not be called on an empty
    // list.
    ASSERT_FALSE(RecentSources::list().isEmpty());
    // The list holds normalized paths, so the expected URL is put through the same normalization.
    EXPECT_EQ(RecentSources::list().first(), QUrl::fromLocalFile(RecentSources::normalizedPath(folder.path("wend.json"))));
}

TEST_F(SourceStoreTest, LoadOfSameTypeResetsSelectionAndDirtyFlag)
{
    TempFolder folder;
    folder.write("tesk.json", teskFile);
    SourceStore store;
    // Makes the document dirty and gives it an app to select, so that the load has both a flag and
    // a selection to reset.
    store.update([](Source &source) { source.apps.push_back(StoreApp::makeNew()); });
    store.setSelection(Selection::app(store.source().apps[0].id));
    SignalRecorder recorder(store);

    ASSERT_TRUE(store.load(folder.url("tesk.json")).ok());

    // The type stays the same, so there is no modeDidChange, and the lost selection is reported
    // first instead.
    EXPECT_EQ(recorder.names, (Names{"selectionDidChange", "documentDidLoad", "sourceDidChange", "documentStateDidChange"}));
    // The flag is already cleared when the first signal goes out, so no observer sees the loaded
    // document as dirty.
    EXPECT_EQ(recorder.dirtyAtSignal, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(store.selection(), Selection::source());
    EXPECT_EQ(store.mode(), AppMode::Tesk);
    EXPECT_FALSE(storedPreference("mode").isValid()) << "an unchanged type is not written";
}

TEST_F(SourceStoreTest, FileReadOnAnotherThreadOpensAsLoadDoes)
{
    TempFolder folder;
    folder.write("wend.json", wendFile);
    folder.write("garbage.json", "this is not JSON");
    // readFile needs no store, which is what lets it run on another thread. get() waits for the
    // result, so the two reads follow one another.
    auto read = std::async(std::launch::async, [&] { return SourceStore::readFile(folder.url("wend.json")); }).get();
    auto failed = std::async(std::launch::async, [&] { return SourceStore::readFile(folder.url("garbage.json")); }).get();
    ASSERT_TRUE(read.ok());
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().kind(), SourceLoadError::Kind::InvalidSource);

    SourceStore store;
    SignalRecorder recorder(store);
    // The result is moved into the store and must not be used afterwards. Only this step changes
    // the store, and it runs on the test's own thread.
    store.adoptFile(std::move(read).value());
    // A second store loads the same file in one step and serves as the yardstick for the text.
    SourceStore loaded;
    ASSERT_TRUE(loaded.load(folder.url("wend.json")).ok());

    EXPECT_EQ(recorder.names, (Names{"modeDidChange", "documentDidLoad", "sourceDidChange", "documentStateDidChange"}));
    EXPECT_EQ(store.jsonText(), loaded.jsonText());
    EXPECT_EQ(store.mode(), AppMode::Wend);
    EXPECT_FALSE(store.isDirty());
    EXPECT_EQ(store.fileURL(), folder.url("wend.json"));
    // Two stores have opened the file by now, yet it is listed once.
    EXPECT_EQ(RecentSources::list().size(), 1);
    // The adopted result is enough for the store to compare its file with the disk later, although
    // the store did not read it itself.
    EXPECT_EQ(store.checkDisk().state, SourceStore::DiskCheck::State::Unchanged);
}

TEST_F(SourceStoreTest, FailedLoadLeavesStoreAsItWasAndPostsNothing)
{
    TempFolder folder;
    folder.write("garbage.json", "this is not JSON");
    folder.write("array.json", "[1, 2]");
    folder.write("record.json", R"({"name": "X", "apps": [{"name": "No bundle id"}]})");
    ASSERT_TRUE(QDir(folder.root()).mkdir("folder.json"));
    // Covers both kinds of failure: what cannot be read, including a folder with a file's name,
    // and what can be read but is no source. The array is valid JSON of the wrong shape, and the
    // record has an app without a bundle identifier.
    const std::vector<std::pair<QString, SourceLoadError::Kind>> cases{
        {"missing.json", SourceLoadError::Kind::UnreadableFile},
        {"folder.json", SourceLoadError::Kind::UnreadableFile},
        {"garbage.json", SourceLoadError::Kind::InvalidSource},
        {"array.json", SourceLoadError::Kind::InvalidSource},
        {"record.json", SourceLoadError::Kind::InvalidSource},
    };
    for (const auto &[name, kind] : cases) {
        SCOPED_TRACE(name.toStdString());
        // Wend is not the default, so a failed load that reset the type would be noticed.
        Preferences::open()->setValue(identityKey("mode"), 1);
        SourceStore store;
        store.update([](Source &source) { source.name = "Edited"; });
        // A copy, not a reference, or the later comparison would hold the store's source against
        // itself.
        const Source before = store.source();
        SignalRecorder recorder(store);

        auto result = store.load(folder.url(name));

        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().kind(), kind);
        EXPECT_NE(result.error().message().find(name.toStdString()), std::string::npos) << result.error().message();
        EXPECT_TRUE(recorder.names.empty());
        EXPECT_EQ(store.source(), before);
        EXPECT_TRUE(store.isDirty());
        EXPECT_FALSE(store.fileURL());
        EXPECT_EQ(store.mode(), AppMode::Wend);
        EXPECT_EQ(storedPreference("mode"), QVariant(1));
        // A file is listed as recent only once it has opened.
        EXPECT_TRUE(RecentSources::list().isEmpty());
    }
}

TEST_F(SourceStoreTest, SavingNewDocumentNeedsDestinationAndWritesNothing)
{
    SourceStore store;
    store.update([](Source &source) { source.name = "Unsaved"; });
    SignalRecorder recorder(store);

    // A new document has no file URL to save to. The error says so in a way callers can tell from
    // a failed write, and the edit stays unsaved.
    auto result = store.save();

    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().isNeedsDestination());
    EXPECT_TRUE(store.isDirty());
    EXPECT_TRUE(recorder.names.empty());
}

TEST_F(SourceStoreTest, SaveAsAdoptsFileAndRecordsItSaveKeepsRecentList)
{
    TempFolder folder;
    // Stored before the store is made, so the file below is expected in the Wend form.
    Preferences::open()->setValue(identityKey("mode"), 1);
    SourceStore store;
    store.update([](Source &source) { source.name = "Saved"; });
    SignalRecorder recorder(store);

    ASSERT_TRUE(store.saveAs(folder.url("first.json")).ok());

    // Saving does not touch the source, so only the document's state is reported, and the flag is
    // already clear at that moment.
    EXPECT_EQ(recorder.names, Names{"documentStateDidChange"});
    EXPECT_EQ(recorder.dirtyAtSignal, std::vector<bool>{false});
    EXPECT_EQ(store.fileURL(), folder.url("first.json"));
    // The file holds exactly what the encoder gives for the store's type, byte for byte.
    EXPECT_EQ(readFile(folder.path("first.json")), *SourceSerializer::encode(store.source(), AppMode::Wend));
    EXPECT_EQ(RecentSources::list(), QList<QUrl>{QUrl::fromLocalFile(folder.path("first.json"))});

    // Another file becomes most recent; a plain save must not reorder the list.
    folder.write("other.json", wendFile);
    RecentSources::add(folder.url("other.json"));
    // Now other.json stands before first.json. If a plain save recorded its file again, the two
    // would swap.
    const QList<QUrl> recentBefore = RecentSources::list();
    store.update([](Source &source) { source.subtitle = "Second save"; });
    // Drops the signals of the edit just made, leaving only those of the save.
    recorder.names.clear();

    ASSERT_TRUE(store.save().ok());

    EXPECT_EQ(recorder.names, Names{"documentStateDidChange"});
    EXPECT_FALSE(store.isDirty());
    EXPECT_EQ(RecentSources::list(), recentBefore);
    EXPECT_EQ(SourceSerializer::decode(readFile(folder.path("first.json")))->source.subtitle, "Second save");
}

TEST_F(SourceStoreTest, SelectionPostsOnlyForUnequalValues)
{
    SourceStore store;
    // Both apps get the same bundle identifier, so only their ids can tell them apart.
    store.update([](Source &source) { source = sourceWithApps({"a", "a"}); });
    const QUuid first = store.source().apps[0].id, second = store.source().apps[1].id;
    SignalRecorder recorder(store);

    // The source is selected from the start, so this sets an equal value and must stay silent.
    store.setSelection(Selection::source());
    EXPECT_TRUE(recorder.names.empty());

    store.setSelection(Selection::app(second));
    store.setSelection(Selection::app(second));
    EXPECT_EQ(recorder.names, Names{"selectionDidChange"});
    // Equal bundle identifiers do not make two apps the same selection.
    EXPECT_EQ(store.selectedApp()->id, second);
    store.setSelection(Selection::app(first));
    EXPECT_EQ(store.selectedApp()->id, first);
    // Four calls, but only two of them changed the selection.
    EXPECT_EQ(recorder.names.size(), 2u);
}

TEST_F(SourceStoreTest, SelectedAppAndIndexAreReadInPlace)
{
    SourceStore store;
    store.update([](Source &source) { source = sourceWithApps({"a", "b", "c"}); });
    const QUuid b = store.source().apps[1].id;
    EXPECT_EQ(store.selectedApp(), nullptr) << "the source is selected";

    store.setSelection(Selection::app(b));
    // Compares addresses, not contents: the result points into the store's own list. Ask for it
    // again after an update, because the list may have moved its elements.
    EXPECT_EQ(store.selectedApp(), &store.source().apps[1]);
    EXPECT_EQ(store.indexOfApp(b), 1);
    // A null id belongs to no app and gives -1 like any other unknown id.
    EXPECT_EQ(store.indexOfApp(QUuid()), -1);

    // Removing the first app moves b from index 1 to 0. The selection holds the id, so it still
    // finds b; the second removal takes b itself away.
    store.update([](Source &source) { source.apps.erase(source.apps.begin()); });
    EXPECT_EQ(store.indexOfApp(b), 0);
    EXPECT_EQ(store.selectedApp(), &store.source().apps[0]);
    store.update([](Source &source) { source.apps.erase(source.apps.begin()); });
    EXPECT_EQ(store.indexOfApp(b), -1);
    EXPECT_EQ(store.selectedApp(), nullptr) << "the selected app is gone";
}

TEST_F(SourceStoreTest, ModeSwitchRemembersTypeWithoutDirtying)
{
    SourceStore store;
    SignalRecorder recorder(store);

    // Tesk is already the mode, so nothing is reported and nothing is stored.
    store.setMode(AppMode::Tesk);
    EXPECT_TRUE(recorder.names.empty());
    EXPECT_FALSE(storedPreference("mode").isValid());

    store.setMode(AppMode::Wend);
    EXPECT_EQ(storedPreference("mode"), QVariant(1));
    // A temporary second store reads the type that the first one has just remembered.
    EXPECT_EQ(SourceStore().mode(), AppMode::Wend) << "the next new document takes the last type";
    store.setMode(AppMode::Tesk);

    EXPECT_EQ(recorder.names, (Names{"modeDidChange", "modeDidChange"}));
    // The type is no part of the source, so switching it twice leaves nothing to save.
    EXPECT_FALSE(store.isDirty());
    // The 0 is now written out, unlike at the start, when the same type left no entry.
    EXPECT_EQ(storedPreference("mode"), QVariant(0));
    EXPECT_EQ(store.source(), Source::makeDefault());
}

TEST_F(SourceStoreTest, UpdateAlwaysMarksChangedInOrder)
{
    SourceStore store;
    SignalRecorder recorder(store);

    // The function changes nothing, but update does not compare the source before and after, so
    // calling it counts as a change.
    store.update([](Source &) {});

    EXPECT_EQ(recorder.names, (Names{"sourceDidChange", "documentStateDidChange"}));
    EXPECT_EQ(recorder.dirtyAtSignal, (std::vector<bool>{true, true})) << "observers see the new state";
    EXPECT_EQ(recorder.relayed, recorder.names);
}

TEST_F(SourceStoreTest, UpdateSelectedAppFollowsTheSelection)
{
    SourceStore store;
    store.update([](Source &source) { source = sourceWithApps({"a", "b"}); });
    const Source original = store.source();
    const QUuid b = original.apps[1].id;
    SignalRecorder recorder(store);
    auto rename = [](StoreApp &app) { app.name = "Renamed"; };

    // With the source selected: nothing at all.
    store.updateSelectedApp(rename);
    EXPECT_TRUE(recorder.names.empty());
    EXPECT_EQ(store.source(), original);

    store.setSelection(Selection::app(b));
    // Drops the selectionDidChange from the line above.
    recorder.names.clear();
    store.updateSelectedApp(rename);
    EXPECT_EQ(store.source().apps[1].name, "Renamed");
    EXPECT_EQ(store.source().apps[0], original.apps[0]);
    EXPECT_EQ(recorder.names, (Names{"sourceDidChange", "documentStateDidChange"}));

    // A stale selection changes no app but still marks the document changed.
    store.update([](Source &source) { source.apps.pop_back(); });
    TempFolder folder;
    // Saving clears the flag that the removal has set. Without it, the check for a dirty document
    // further down would pass whatever updateSelectedApp did.
    ASSERT_TRUE(store.saveAs(folder.url("clean.json")).ok());
    const Source beforeStale = store.source();
    recorder.names.clear();
    store.updateSelectedApp(rename);
    EXPECT_FALSE(store.selectedApp());
    // The remaining app keeps its name: the edit does not fall through to another app when the
    // selected id is not found.
    EXPECT_EQ(store.source(), beforeStale);
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(recorder.names, (Names{"sourceDidChange", "documentStateDidChange"}));
}

TEST_F(SourceStoreTest, JsonTextFollowsTheMode)
{
    TempFolder folder;
    folder.write("tesk.json", teskFile);
    SourceStore store;
    ASSERT_TRUE(store.load(folder.url("tesk.json")).ok());
    EXPECT_EQ(store.jsonText(), SourceSerializer::encodeString(store.source(), AppMode::Tesk));
    EXPECT_NE(store.jsonText().find("marketplaceID"), std::string::npos);

    // The text is made for the current type, so the key disappears without a reload or an edit.
    store.setMode(AppMode::Wend);
    EXPECT_EQ(store.jsonText().find("marketplaceID"), std::string::npos);
}

TEST_F(SourceStoreTest, RelayNamesTheStoreThatChanged)
{
    SourceStore first, second;
    std::vector<SourceStore *> senders;
    // Ends the connection when the test returns. The relay is a shared instance that lives on, and
    // the function below refers to a local list; context is declared after that list and is
    // therefore destroyed before it.
    QObject context;
    QObject::connect(&SourceStoreRelay::instance(), &SourceStoreRelay::sourceDidChange, &context,
                     [&](SourceStore *store) { senders.push_back(store); });

    // The second store changes first, so the expected order differs from the order in which the
    // stores were made.
    second.update([](Source &) {});
    first.update([](Source &) {});
    second.moveApp(0, 1); // nothing to move: no signal

    EXPECT_EQ(senders, (std::vector<SourceStore *>{&second, &first}));
}

TEST_F(SourceStoreTest, LoadReadsPastAByteOrderMark)
{
    TempFolder folder;
    // The three bytes are the UTF-8 byte order mark, put in front of an otherwise unchanged file.
    folder.write("marked.json", "\xEF\xBB\xBF" + wendFile);
    SourceStore store;

    auto loaded = store.load(folder.url("marked.json"));

    ASSERT_TRUE(loaded.ok()) << loaded.error().message();
    EXPECT_EQ(store.source().name, "Wend Source");
    EXPECT_FALSE(store.isDirty());
    // rfind with position 0 can match only at the very start, so this says that the text begins
    // with the brace and the mark was not carried over.
    EXPECT_EQ(store.jsonText().rfind("{\n", 0), 0u);
}

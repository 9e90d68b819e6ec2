// The document's history: every step undone and redone gives back exactly the
// bytes it had, the unsaved mark follows the clean point, and undoing shows
// what came back.
#include "BigSource.h"
#include "DocumentTestSupport.h"
#include "DocumentText.h"
#include "Preferences.h"
#include "SourceSerializer.h"
#include "SourceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

using namespace vantor;
using namespace vantor::test;

namespace {

class HistoryTest : public PreferencesTest {};

// Random steps of every kind, through the store's own operations.
class RandomSteps {
public:
    // Keeps a reference to the store, which must outlive this object. The seed fixes the sequence
    // of draws, so a failing run can be repeated.
    RandomSteps(SourceStore &store, unsigned seed) : m_store(store), m_random(seed) {}

    // Makes one step, or none when it would change nothing; returns its kind.
    std::string step()
    {
        const auto &apps = m_store.source().apps;
        const QString name = QStringLiteral("step");
        // About one text in four carries a two-byte UTF-8 letter and quotation marks, so escaping
        // is covered as well as plain ASCII.
        const std::string text = "text " + std::to_string(pick(1000)) + (pick(4) == 0 ? " caf\xc3\xa9 \"q\"" : "");
        // Two draws in three give the text and the third gives nullopt, so optional fields are
        // cleared as well as set.
        const auto maybe = [&]() -> std::optional<std::string> { return pick(3) ? std::optional(text) : std::nullopt; };
        // With no apps there is no valid index to pick below, so the step adds one.
        if (apps.empty()) {
            m_store.addApp(StoreApp::makeNew());
            return "add app";
        }
        const StoreApp &app = apps[size_t(pick(int(apps.size())))];
        // Cases 0 to 12 have one chance in sixteen each; 13, 14 and 15 fall to the default, the
        // type switch. The names returned make thirteen kinds, the number the test expects at its
        // end, so a new kind here has to raise it.
        switch (pick(16)) {
        case 0:
            m_store.setSourceField(name, &Source::name, text);
            return "source name";
        case 1:
            m_store.setSourceField(name, &Source::subtitle, maybe());
            return "source subtitle";
        case 2:
            switch (pick(5)) {
            case 0: m_store.setAppField(name, app.id, &StoreApp::name, text); break;
            case 1: m_store.setAppField(name, app.id, &StoreApp::marketplaceID, maybe()); break;
            case 2: m_store.setAppField(name, app.id, &StoreApp::category, maybe()); break;
            case 3: {
                auto privacy = app.appPermissions.privacy;
                privacy["NSCameraUsageDescription"] = text;
                m_store.setAppField(name, app.id, &StoreApp::appPermissions, AppPermissions{{text}, privacy, {}});
                break;
            }
            // Writes the identifier the app already has: committing an equal value still counts as
            // a step.
            default: m_store.setAppField(name, app.id, &StoreApp::bundleIdentifier, app.bundleIdentifier); break;
            }
            return "app field";
        case 3: {
            // Rows past the end too: a step that finds no version changes nothing.
            const size_t row = size_t(pick(int(app.versions.size()) + 1));
            switch (pick(3)) {
            case 0: m_store.setVersionField(name, app.id, row, &AppVersion::version, text); break;
            case 1: m_store.setVersionField(name, app.id, row, &AppVersion::size, int64_t(pick(1 << 20))); break;
            default: m_store.setVersionField(name, app.id, row, &AppVersion::minOSVersion, maybe()); break;
            }
            return "version cell";
        }
        case 4: {
            StoreApp added = StoreApp::makeNew();
            added.bundleIdentifier = "new." + std::to_string(m_added++);
            m_store.addApp(std::move(added));
            return "add app";
        }
        case 5:
            m_store.deleteApp(app.id);
            return "delete app";
        case 6: {
            const int count = int(apps.size());
            m_store.moveApp(pick(count), pick(count + 1));
            return "move app";
        }
        case 7:
            // With the featured list full and this app not in it, the toggle is refused and no
            // step is made, which the caller sees from the unchanged index.
            m_store.toggleFeatured(app.bundleIdentifier);
            return "featured star";
        case 8: {
            std::vector<AppVersion> versions(size_t(1 + pick(3)), AppVersion::makeDefault());
            versions.front().version = text;
            m_store.insertVersions(name, app.id, size_t(pick(int(app.versions.size()) + 2)), std::move(versions));
            return "add or paste versions";
        }
        case 9: {
            std::vector<size_t> rows;
            // Goes one row past the end, and the rows are shuffled afterwards, so removal meets
            // unsorted lists, a row that does not exist and, now and then, an empty list.
            for (size_t row = 0; row < app.versions.size() + 1; ++row)
                if (pick(3) == 0) rows.push_back(row);
            std::shuffle(rows.begin(), rows.end(), m_random);
            m_store.removeVersions(name, app.id, rows);
            return "delete or cut versions";
        }
        case 10: {
            // A shuffled 0 to n - 1 names each row once, as the store requires: an order that
            // repeats a row makes no step.
            std::vector<size_t> order(app.versions.size());
            std::iota(order.begin(), order.end(), size_t(0));
            std::shuffle(order.begin(), order.end(), m_random);
            m_store.reorderVersions(name, app.id, order);
            return "sort or drag versions";
        }
        case 11: {
            // An import: several fields and a version, one step.
            SourceEdits edits;
            edits.push_back(makeFieldEdit(EditPlace::InApp{app.id}, &StoreApp::name, text));
            edits.push_back(makeFieldEdit(EditPlace::InApp{app.id}, &StoreApp::bundleIdentifier, "import." + text));
            edits.push_back(VersionsPresence::inserting(app.id, 0, {AppVersion::makeDefault()}));
            // The three edits go through one perform call, so a single undo takes back the name,
            // the identifier and the new version together.
            m_store.perform(name, std::move(edits), Selection::app(app.id));
            return "import";
        }
        case 12:
            // Apps that share an identifier, which featuring and moving meet.
            m_store.setAppField(name, app.id, &StoreApp::bundleIdentifier, "shared." + std::to_string(pick(4)));
            return "app field";
        default:
            // Picks the type the store is not in, since switching to the current one makes no
            // step.
            m_store.switchMode(m_store.mode() == AppMode::Tesk ? AppMode::Wend : AppMode::Tesk);
            return "type switch";
        }
    }

    // Gives 0 to count - 1, and 0 for a count of zero or less, because the distribution needs a
    // lower bound no greater than its upper. The test draws from it too, so steps and undo choices
    // come from one seeded sequence.
    int pick(int count) { return count <= 0 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(m_random); }

private:
    SourceStore &m_store;
    std::mt19937 m_random;
    int m_added = 0;
};

// Equal texts, or the first line where they differ.
::testing::AssertionResult sameText(const std::string &actual, const std::string &expected)
{
    if (actual == expected) return ::testing::AssertionSuccess();
    // at stops at the first differing byte or at the end of the shorter text, and line counts the
    // newlines passed on the way.
    size_t at = 0, line = 1;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        if (actual[at++] == '\n') ++line;
    const auto lineAt = [&](const std::string &text) {
        // Searches back from the byte before the difference, so a newline that is itself the
        // difference is not taken for the start of the line. If a, newline, b meets a, newline, c,
        // then at is 2, the newline is found at 1 and the printed line starts at 2.
        const size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
        const size_t begin = start == std::string::npos ? 0 : start + 1;
        return text.substr(begin, text.find('\n', begin) - begin);
    };
    return ::testing::AssertionFailure() << "line " << line << " is\n  " << lineAt(actual) << "\ninstead of\n  "
                                         << lineAt(expected);
}

// The kept text is a full encode of the document as it is now.
void expectTextCurrent(const DocumentText &text, const SourceStore &store, const std::string &when)
{
    // Encodes with the store's present type, as the type affects the bytes. A failed ASSERT
    // returns from this helper alone, and the calling test carries on.
    ASSERT_TRUE(sameText(text.text(), SourceSerializer::encodeString(store.source(), store.mode()))) << when;
}

TEST_F(HistoryTest, RandomStepsUndoneAndRedoneGiveBackTheExactBytes)
{
    TempFolder folder;
    for (unsigned seed : {1u, 2u, 3u}) {
        SourceStore store;
        // The document is set outside the history and then saved, so index 0 is both the bottom of
        // the undo stack and the first clean point.
        store.update([](Source &s) { s = bench::makeBigSource(20, 3); });
        ASSERT_TRUE(store.saveAs(folder.url("source.json")));
        // Built once for the whole run, so it has to keep up with each step, undo and redo;
        // expectTextCurrent compares it with a fresh encode.
        DocumentText text(store);
        RandomSteps steps(store, seed);
        // The text at each index of the history, by full encode.
        std::vector<std::string> texts{store.jsonText()};
        std::map<std::string, int> kinds;
        for (int i = 0; i < 300; ++i) {
            const std::string where = "action " + std::to_string(i) + " (seed " + std::to_string(seed) + ")";
            QUndoStack &history = store.history();
            // Of 40 draws, 0 to 11 undo, 12 to 19 redo, 20 saves and the rest make a step. A draw
            // below 12 with nothing to undo tries redo, and one below 20 with neither possible
            // makes a step, as happens at the start.
            const int action = steps.pick(40);
            if (action < 12 && history.canUndo()) {
                history.undo();
                ASSERT_TRUE(sameText(store.jsonText(), texts[size_t(history.index())])) << "undo at " << where;
            } else if (action < 20 && history.canRedo()) {
                history.redo();
                ASSERT_TRUE(sameText(store.jsonText(), texts[size_t(history.index())])) << "redo at " << where;
            } else if (action == 20) {
                ASSERT_TRUE(store.save());
            } else {
                const int before = history.index();
                const std::string kind = steps.step();
                // An unchanged index means no step was made, so the texts stay as they are, those
                // that redo can still reach included.
                if (history.index() == before) continue; // nothing to do
                ASSERT_EQ(history.index(), before + 1) << kind << " is one step at " << where;
                ++kinds[kind];
                // A new step drops the undone ones, and their texts must go too. At index 3 of 8,
                // nine texts shrink to four and the push makes five, for indexes 0 to 4.
                texts.resize(size_t(before + 1));
                texts.push_back(store.jsonText());
            }
            expectTextCurrent(text, store, where);
            ASSERT_EQ(store.isDirty(), !store.history().isClean()) << where;
            // Clean has to mean the very bytes on disk, whether a save, an undo or a redo led
            // there.
            if (!store.isDirty()) {
                ASSERT_TRUE(sameText(store.jsonText(), readFile(folder.path("source.json")))) << "clean at " << where;
            }
        }
        // Back to the start and forward to the end, in one go each.
        while (store.history().canUndo()) store.history().undo();
        EXPECT_TRUE(sameText(store.jsonText(), texts.front())) << "all undone";
        expectTextCurrent(text, store, "all undone");
        while (store.history().canRedo()) store.history().redo();
        EXPECT_TRUE(sameText(store.jsonText(), texts.back())) << "all redone";
        expectTextCurrent(text, store, "all redone");
        // kinds starts empty for each seed, so each of the three runs has to reach all thirteen
        // within its 300 actions.
        EXPECT_EQ(kinds.size(), 13u) << "every kind of step was made";
    }
}

TEST_F(HistoryTest, TheUnsavedMarkFollowsTheCleanPoint)
{
    TempFolder folder;
    folder.write("source.json", SourceSerializer::encode(sourceWithApps({"p", "q"}), AppMode::Wend).value());
    SourceStore store;
    ASSERT_TRUE(store.load(folder.url("source.json")));
    int stateSignals = 0;
    // Connected after the load, so the count covers just the change, undo, redo, save, undo and
    // redo below, which make 6.
    QObject::connect(&store, &SourceStore::documentStateDidChange, [&] { ++stateSignals; });
    const QUuid p = store.source().apps[0].id;

    store.setAppField(QStringLiteral("Change Name"), p, &StoreApp::name, std::string("P"));
    EXPECT_TRUE(store.isDirty());
    store.history().undo();
    EXPECT_FALSE(store.isDirty()) << "back where it was loaded";
    store.history().redo();
    EXPECT_TRUE(store.isDirty());
    ASSERT_TRUE(store.save());
    EXPECT_FALSE(store.isDirty());
    store.history().undo();
    EXPECT_TRUE(store.isDirty()) << "undone past the save";
    store.history().redo();
    EXPECT_FALSE(store.isDirty()) << "back at the save";
    EXPECT_EQ(stateSignals, 6) << "each step, undo, redo and save announced once";

    // A commit that changes nothing is still a step that marks the document.
    store.setAppField(QStringLiteral("Change Name"), p, &StoreApp::name, std::string("P"));
    EXPECT_TRUE(store.isDirty());
    store.history().undo();
    EXPECT_FALSE(store.isDirty());

    // A step made after undoing past the save replaces the saved state.
    store.history().undo();
    // The save was at index 1 and the undo went to 0, so this step takes index 1 and the saved
    // state is gone. Neither index is clean from then on, and both undo and redo leave the
    // document dirty.
    store.setAppField(QStringLiteral("Change Name"), p, &StoreApp::name, std::string("other"));
    store.history().undo();
    EXPECT_TRUE(store.isDirty());
    store.history().redo();
    EXPECT_TRUE(store.isDirty());
}

TEST_F(HistoryTest, LoadingStartsANewHistoryAndARepairedOneStartsUnsaved)
{
    TempFolder folder;
    folder.write("source.json", SourceSerializer::encode(sourceWithApps({"p"}), AppMode::Wend).value());
    SourceStore store;
    store.addApp(StoreApp::makeNew());
    ASSERT_TRUE(store.history().canUndo());
    ASSERT_TRUE(store.load(folder.url("source.json")));
    EXPECT_FALSE(store.history().canUndo()) << "nothing of the old document to undo";
    EXPECT_FALSE(store.isDirty());

    // A source that needs repairs opens unsaved, and it is where undo stops.
    folder.write("mixed.json", readFile(QStringLiteral(VANTOR_SOURCE_DIR "/tests/data/repair/mixed.json")));
    auto repaired = store.loadWithRepairs(folder.url("mixed.json"));
    ASSERT_TRUE(repaired) << repaired.error().message();
    ASSERT_FALSE(repaired->empty());
    EXPECT_TRUE(store.isDirty());
    // Dirty with no steps: the mark cannot rest on the history index alone, since a repaired
    // document differs from its file before anything is edited.
    EXPECT_EQ(store.history().count(), 0);
    store.setSourceField(QStringLiteral("Change Name"), &Source::name, std::string("New"));
    store.history().undo();
    EXPECT_TRUE(store.isDirty()) << "the repairs are still unsaved";
}

TEST_F(HistoryTest, UndoingShowsWhatCameBack)
{
    SourceStore store;
    store.update([](Source &s) { s = sourceWithApps({"p", "q", "r"}); });
    const QUuid q = store.source().apps[1].id;
    std::vector<std::string> shown;
    QObject::connect(&store, &SourceStore::selectionDidChange, [&] {
        // Asked while the signal is being sent, so the document must already hold the returned app
        // by then. "missing" would mean a selected app that is not there.
        const StoreApp *app = store.selectedApp();
        shown.push_back(store.selection().isSource() ? "source" : app ? app->bundleIdentifier : "missing");
    });

    store.setAppField(QStringLiteral("Change Name"), q, &StoreApp::name, std::string("Q"));
    store.setSourceField(QStringLiteral("Change Name"), &Source::name, std::string("S"));
    ASSERT_TRUE(store.deleteApp(q));
    EXPECT_TRUE(shown.empty()) << "making a step shows nothing new";

    store.history().undo(); // the delete
    store.history().undo(); // the source's name, while the source is shown
    store.history().undo(); // the app's name
    store.history().redo();
    store.history().redo();
    store.history().redo();
    // The first three entries are the undos and the last three the redos. Redoing the delete shows
    // the source, as q is gone again. The repeated q and source show that the signal comes even
    // when the selection stays the same.
    EXPECT_EQ(shown, (std::vector<std::string>{"q", "source", "q", "q", "source", "source"}));
    EXPECT_EQ(bundleIdentifiers(store.source()), (std::vector<std::string>{"p", "r"}));
}

TEST_F(HistoryTest, TheTypeSwitchIsAStepAndItsUndoIsRemembered)
{
    SourceStore store;
    // Sets the starting type without making a step, and comes before the counter is connected, so
    // the switch and its undo alone make the 2 signals expected below.
    store.setMode(AppMode::Tesk);
    int modeSignals = 0;
    QObject::connect(&store, &SourceStore::modeDidChange, [&] { ++modeSignals; });
    store.switchMode(AppMode::Tesk);
    EXPECT_EQ(store.history().count(), 0) << "the same type is no step";
    store.switchMode(AppMode::Wend);
    EXPECT_TRUE(store.isDirty()) << "the file would be written differently";
    EXPECT_EQ(Preferences::rememberedMode(), AppMode::Wend);
    store.history().undo();
    EXPECT_EQ(store.mode(), AppMode::Tesk);
    EXPECT_EQ(Preferences::rememberedMode(), AppMode::Tesk);
    EXPECT_FALSE(store.isDirty());
    EXPECT_EQ(modeSignals, 2);
}

TEST_F(HistoryTest, ChangesOutsideTheHistoryEndIt)
{
    TempFolder folder;
    SourceStore store;
    ASSERT_TRUE(store.saveAs(folder.url("source.json")));
    store.addApp(StoreApp::makeNew());
    // update changes the document without a step, so the earlier steps no longer fit its content
    // and are dropped.
    store.update([](Source &s) { s.name = "set in code"; });
    EXPECT_FALSE(store.history().canUndo()) << "steps before it could not be undone";
    EXPECT_TRUE(store.isDirty());
    store.setSourceField(QStringLiteral("Change Name"), &Source::name, std::string("typed"));
    // This goes back to the state update left, not to the saved one, which has no place in the new
    // history.
    store.history().undo();
    EXPECT_TRUE(store.isDirty()) << "no state of the history is the saved one";
}

TEST_F(HistoryTest, StepsThatWouldChangeNothingAreNotMade)
{
    SourceStore store;
    store.update([](Source &s) { s = sourceWithApps({"p", "q"}); });
    const QUuid p = store.source().apps[0].id;
    // Needed to name rows surely past the end: with n versions, rows n and n + 3 do not exist.
    const size_t versions = store.source().apps[0].versions.size();
    store.moveApp(5, 0);
    store.moveApp(-1, 0);
    store.deleteApp(QUuid::createUuid());
    store.toggleFeatured("  ");
    store.insertVersions(QStringLiteral("Paste"), p, 0, {});
    store.removeVersions(QStringLiteral("Delete"), p, {versions, versions + 3});
    // An order that repeats row 0 is no permutation, whatever the number of versions, so it is
    // refused whole.
    store.reorderVersions(QStringLiteral("Sort"), p, {0, 0});
    store.reorderVersions(QStringLiteral("Sort"), QUuid::createUuid(), {});
    // Checked once after all the calls, so a step made by any one of them fails here.
    EXPECT_EQ(store.history().count(), 0);
}

} // namespace

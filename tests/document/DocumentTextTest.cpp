// The kept text must always be what a full encode writes, whatever edits led
// to it and however they were announced.
#include "BigSource.h"
#include "DocumentTestSupport.h"
#include "DocumentText.h"
#include "SourceSerializer.h"
#include "SourceStore.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace vantor;
using namespace vantor::test;

namespace {

class DocumentTextTest : public PreferencesTest {};

// The text, its size, and every line with its break, against a full encode.
void expectCurrent(const DocumentText &text, const SourceStore &store, const std::string &step)
{
    const std::string expected = SourceSerializer::encodeString(store.source(), store.mode());
    ASSERT_EQ(text.text(), expected) << "after " << step;
    ASSERT_EQ(text.size(), expected.size()) << "after " << step;
    std::string joined;
    size_t longest = 0;
    for (size_t i = 0; i < text.lineCount(); ++i) {
        std::string_view line = text.line(i);
        longest = std::max(longest, line.size());
        joined.append(line);
        if (i + 1 < text.lineCount() || expected.back() == '\n') joined += '\n';
    }
    ASSERT_EQ(joined, expected) << "lines after " << step;
    EXPECT_GE(text.maxLineLength(), longest) << "after " << step;
    EXPECT_LE(text.maxLineLength(), longest + 1) << "after " << step;
    EXPECT_TRUE(text.line(text.lineCount()).empty());
}

// Random edits of every kind through the store's operations, each followed by
// a check of the whole text.
class RandomEditor {
public:
    RandomEditor(SourceStore &store, unsigned seed) : m_store(store), m_random(seed) {}

    std::string step()
    {
        auto &apps = m_store.source().apps;
        switch (pick(12)) {
        case 0: case 1: case 2: { // a field of the selected app, as the forms commit it
            selectRandomApp();
            const std::string text = "edit " + std::to_string(pick(1000)) + (pick(4) == 0 ? " caf\xc3\xa9 \"q\"" : "");
            const int field = pick(6);
            m_store.updateSelectedApp([&](StoreApp &app) {
                if (field == 0) app.name = text;
                if (field == 1) app.subtitle = pick(3) ? std::optional(text) : std::nullopt;
                if (field == 2) app.marketplaceID = pick(2) ? std::optional(text) : std::nullopt;
                if (field == 3 && !app.versions.empty()) app.versions.front().version = text;
                if (field == 4) app.versions.insert(app.versions.begin(), AppVersion::makeDefault());
                if (field == 5) app.appPermissions.privacy["NSCameraUsageDescription"] = text;
            });
            return "editing a field of the selected app";
        }
        case 3: { // adds, at the end or anywhere
            m_store.update(
                [&](Source &s) {
                    StoreApp app = StoreApp::makeNew();
                    app.bundleIdentifier = "new." + std::to_string(m_added++);
                    s.apps.insert(s.apps.begin() + pick(int(s.apps.size()) + 1), app);
                },
                anyOrNoApp());
            return "adding an app";
        }
        case 4: {
            if (apps.empty()) return "nothing";
            m_store.update([&](Source &s) { s.apps.erase(s.apps.begin() + pick(int(s.apps.size()))); },
                           anyOrNoApp());
            return "removing an app";
        }
        case 5: case 6: {
            const int count = int(apps.size()) + 1;
            const int from = pick(count + 1) - 1, to = pick(count + 1);
            m_store.moveApp(from, to);
            return "moving app " + std::to_string(from) + " to " + std::to_string(to);
        }
        case 7: {
            if (apps.empty()) return "nothing";
            m_store.toggleFeatured(apps[size_t(pick(int(apps.size())))].bundleIdentifier);
            return "toggling a featured app";
        }
        case 8: {
            m_store.setMode(m_store.mode() == AppMode::Tesk ? AppMode::Wend : AppMode::Tesk);
            return "switching the type";
        }
        case 9: {
            const int field = pick(3);
            if (field == 2) {
                if (apps.empty()) return "nothing";
                const size_t index = size_t(pick(int(apps.size())));
                const SourceChange change = pick(2) ? SourceChange::allApps() : SourceChange::oneApp(apps[index].id);
                const bool alsoAdd = pick(2);
                m_store.update(
                    [&](Source &s) {
                        s.apps[index].name = "via update " + std::to_string(pick(100));
                        if (alsoAdd) s.apps.insert(s.apps.begin(), StoreApp::makeNew());
                    },
                    change);
                return alsoAdd ? "editing an app and adding one through update" : "editing an app through update";
            }
            m_store.update(
                [&](Source &s) {
                    if (field == 0) s.name = "Source " + std::to_string(pick(100));
                    if (field == 1) s.news = pick(2) ? std::optional<std::vector<NewsItem>>() : std::vector<NewsItem>{};
                },
                anyOrNoApp());
            return "editing a field of the source";
        }
        case 10: {
            // A copy keeps the id: two apps that share one must still come out right.
            if (apps.empty()) return "nothing";
            m_store.update([&](Source &s) {
                StoreApp copy = s.apps[size_t(pick(int(s.apps.size())))];
                s.apps.insert(s.apps.begin() + pick(int(s.apps.size()) + 1), copy);
            });
            return "duplicating an app with its id";
        }
        default: {
            // A pledge JSON cannot hold fails the whole text until it is mended.
            selectRandomApp();
            const bool broken = pick(2) == 0;
            m_store.updateSelectedApp([&](StoreApp &app) {
                app.patreon = Patreon{broken ? std::optional(std::nan("")) : std::optional(4.99), "USD", {}};
            });
            return broken ? "breaking a pledge" : "mending a pledge";
        }
        }
    }

private:
    // Both ways to announce a change that leaves the apps that stay as they were.
    SourceChange anyOrNoApp() { return pick(2) ? SourceChange::allApps() : SourceChange::noApp(); }

    int pick(int count) { return count <= 0 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    void selectRandomApp()
    {
        const auto &apps = m_store.source().apps;
        if (apps.empty() || pick(8) == 0) {
            m_store.setSelection(pick(2) ? Selection::source() : Selection::app(QUuid::createUuid()));
            return;
        }
        m_store.setSelection(Selection::app(apps[size_t(pick(int(apps.size())))].id));
    }

    SourceStore &m_store;
    std::mt19937 m_random;
    int m_added = 0;
};

TEST_F(DocumentTextTest, EqualsAFullEncodeAfterEachOfManyRandomEdits)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        SourceStore store;
        store.update([](Source &s) { s = bench::makeBigSource(150, 2); });
        DocumentText text(store);
        expectCurrent(text, store, "the start");
        RandomEditor editor(store, seed);
        for (int i = 0; i < 400; ++i) {
            const std::string step = editor.step();
            expectCurrent(text, store, "step " + std::to_string(i) + ", " + step + " (seed " + std::to_string(seed) + ")");
            if (HasFatalFailure()) return;
        }
    }
}

// Opening a file writes each app's text on the thread that read it (threads
// that give back the parsed strings as they go), and the kept text takes them
// over: it must be what a full encode writes, and the source what reading
// the file the ordinary way gives, also for files this program did not
// write. Enough apps for several threads, and text enough for each to give
// some back.
TEST_F(DocumentTextTest, TheTextWrittenWhileAFileIsReadEqualsAFullEncode)
{
    const std::string tesk = SourceSerializer::encodeString(bench::makeBigSource(1500, 20), AppMode::Tesk);
    const std::string wend = SourceSerializer::encodeString(bench::makeBigSource(1500, 20), AppMode::Wend);
    const auto rewritten = [](const std::string &text, QJsonDocument::JsonFormat format) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(text)).toJson(format).toStdString();
    };
    // Keys in another order (Qt sorts them) and no spacing at all.
    const std::string compact = rewritten(tesk, QJsonDocument::Compact);
    std::string wide = compact;
    const std::string member = R"("x-build-pipeline":{)";
    ASSERT_NE(wide.find(member), std::string::npos);
    wide.insert(wide.find(member) + member.size(), R"("big":123456789012345678901234567890,"tiny":1e-400,)");
    const std::vector<std::pair<std::string, std::string>> cases{
        {"as this program writes it", tesk},
        {"keys in another order, no spacing", compact},
        {"numbers kept as written", wide},
        {"Wend, indented by four", rewritten(wend, QJsonDocument::Indented)},
    };
    for (const auto &[name, file] : cases) {
        SCOPED_TRACE(name);
        TempFolder folder;
        folder.write("source.json", file);
        auto read = SourceStore::readFile(folder.url("source.json"));
        ASSERT_TRUE(read.ok()) << read.error().message();
        EXPECT_EQ(read->appTexts.size(), 1500u);
        SourceStore store;
        store.adoptFile(std::move(read).value());
        DocumentText text(store);
        EXPECT_TRUE(store.takeAppTexts().empty()) << "handed over once";

        auto ordinary = SourceSerializer::decode(file);
        ASSERT_TRUE(ordinary.ok());
        EXPECT_EQ(store.mode(), ordinary->mode);
        EXPECT_EQ(store.jsonText(), SourceSerializer::encodeString(ordinary->source, ordinary->mode));
        expectCurrent(text, store, "opening the file");
        RandomEditor editor(store, 7);
        for (int i = 0; i < 5 && !HasFatalFailure(); ++i) expectCurrent(text, store, editor.step());
    }
}

// The texts read with a file fit only the source as read, in its type: a
// change before the kept text is made leaves them unused, and a kept text
// that was there before the file was taken takes them.
TEST_F(DocumentTextTest, TheTextsReadWithAFileAreTakenOnlyForTheSourceAsRead)
{
    TempFolder folder;
    folder.write("source.json", SourceSerializer::encodeString(bench::makeBigSource(200, 2), AppMode::Tesk));
    const std::vector<std::pair<std::string, std::function<void(SourceStore &)>>> cases{
        {"nothing", [](SourceStore &) {}},
        {"an app renamed", [](SourceStore &store) {
             store.setSelection(Selection::app(store.source().apps[3].id));
             store.updateSelectedApp([](StoreApp &app) { app.name = "Renamed"; });
         }},
        {"a step", [](SourceStore &store) {
             store.setAppField(QStringLiteral("Name"), store.source().apps[0].id, &StoreApp::name, std::string("Stepped"));
         }},
        {"the type switched", [](SourceStore &store) { store.setMode(AppMode::Wend); }},
    };
    for (const auto &[name, change] : cases) {
        SCOPED_TRACE(name);
        auto read = SourceStore::readFile(folder.url("source.json"));
        ASSERT_TRUE(read.ok());
        SourceStore store;
        store.adoptFile(std::move(read).value());
        change(store);
        DocumentText text(store);
        expectCurrent(text, store, "the change, then the kept text made");
    }

    // The file's type the store had already, or another: then the kept text
    // rebuilds on the type's change and again on the source's.
    for (AppMode before : {AppMode::Tesk, AppMode::Wend}) {
        SourceStore store;
        store.setMode(before);
        DocumentText text(store);
        auto read = SourceStore::readFile(folder.url("source.json"));
        ASSERT_TRUE(read.ok());
        store.adoptFile(std::move(read).value());
        EXPECT_TRUE(store.takeAppTexts().empty()) << "taken by the kept text that was there";
        expectCurrent(text, store, "the file taken by a store with a kept text");
        RandomEditor editor(store, 3);
        for (int i = 0; i < 5 && !HasFatalFailure(); ++i) expectCurrent(text, store, editor.step());
    }
}

TEST_F(DocumentTextTest, AppsThatShareAnIdKeepTheirOwnTextWhenMoved)
{
    SourceStore store;
    store.update([](Source &s) {
        s = sourceWithApps({"p", "q"});
        s.apps.push_back(s.apps[0]);
    });
    DocumentText text(store);
    store.setSelection(Selection::app(store.source().apps[0].id));
    store.updateSelectedApp([](StoreApp &app) { app.name = "only the first"; });
    expectCurrent(text, store, "editing the first of two apps with one id");
    store.moveApp(0, 3);
    expectCurrent(text, store, "moving it past its copy");
    store.moveApp(2, 0);
    expectCurrent(text, store, "moving it back");
}

TEST_F(DocumentTextTest, FollowsALoadedFileAndEmptyAppLists)
{
    TempFolder folder;
    folder.write("source.json", SourceSerializer::encode(bench::makeBigSource(5, 2), AppMode::Tesk).value());
    SourceStore store;
    DocumentText text(store);
    expectCurrent(text, store, "a new document");
    EXPECT_EQ(text.lineCount(), 4u);
    EXPECT_EQ(text.line(3), "}");

    int changes = 0;
    QObject::connect(&text, &DocumentText::textChanged, [&] { ++changes; });
    ASSERT_TRUE(store.load(folder.url("source.json")));
    EXPECT_GE(changes, 1);
    expectCurrent(text, store, "loading");

    store.update([](Source &s) { s.apps.clear(); });
    expectCurrent(text, store, "removing every app");
    store.update([](Source &s) { s.apps.push_back(StoreApp::makeNew()); });
    expectCurrent(text, store, "adding one app to none");
}

TEST_F(DocumentTextTest, LastAppLineHasNoCommaAndTheFailureTextIsOneLine)
{
    SourceStore store;
    store.update([](Source &s) { s = sourceWithApps({"p", "q"}); });
    DocumentText text(store);
    const size_t last = text.lineCount() - 1;
    EXPECT_EQ(text.line(last), "}");
    EXPECT_EQ(text.line(last - 1), "  ]");
    EXPECT_EQ(text.line(last - 2), "    }");

    store.setSelection(Selection::app(store.source().apps[0].id));
    store.updateSelectedApp([](StoreApp &app) { app.patreon = Patreon{std::numeric_limits<double>::infinity(), {}, {}}; });
    EXPECT_EQ(text.text(), SourceSerializer::failedEncodeText);
    EXPECT_EQ(text.lineCount(), 1u);
    EXPECT_EQ(text.line(0), SourceSerializer::failedEncodeText);
}

std::vector<std::string> linesOf(const DocumentText &text)
{
    std::vector<std::string> lines;
    for (size_t i = 0; i < text.lineCount(); ++i) lines.emplace_back(text.line(i));
    return lines;
}

// The lines outside the reported change are the old ones, those after it
// moved by the difference.
void expectChangeCovers(const std::vector<std::string> &before, const DocumentText &text, const std::string &step)
{
    const DocumentText::LineChange change = text.lastChange();
    const std::vector<std::string> after = linesOf(text);
    ASSERT_LE(change.first + change.removed, before.size()) << step;
    ASSERT_LE(change.first + change.added, after.size()) << step;
    ASSERT_EQ(before.size() - change.removed, after.size() - change.added) << step;
    for (size_t i = 0; i < change.first; ++i) ASSERT_EQ(before[i], after[i]) << "line " << i << " after " << step;
    for (size_t i = change.first + change.removed; i < before.size(); ++i)
        ASSERT_EQ(before[i], after[i - change.removed + change.added]) << "old line " << i << " after " << step;
}

TEST_F(DocumentTextTest, EachChangeTellsTheLinesItChanged)
{
    for (unsigned seed : {4u, 5u}) {
        SourceStore store;
        store.update([](Source &s) { s = bench::makeBigSource(40, 2); });
        DocumentText text(store);
        int changes = 0;
        QObject::connect(&text, &DocumentText::textChanged, [&] { ++changes; });
        RandomEditor editor(store, seed);
        for (int i = 0; i < 300; ++i) {
            const std::vector<std::string> before = linesOf(text);
            const int changesBefore = changes;
            const std::string step = editor.step();
            if (changes == changesBefore) continue; // the store announced nothing
            ASSERT_EQ(changes, changesBefore + 1) << step;
            expectChangeCovers(before, text, "step " + std::to_string(i) + ", " + step + " (seed " + std::to_string(seed) + ")");
            if (HasFatalFailure()) return;
        }
    }
}

// Edits of one app or of the source tell just the lines that differ, also
// where the last app's comma or the number of lines changes.
TEST_F(DocumentTextTest, AnEditTellsOnlyTheLinesThatDiffer)
{
    SourceStore store;
    store.update([](Source &s) { s = sourceWithApps({"p", "q", "r"}); });
    DocumentText text(store);
    auto lineOf = [&](const std::string &part) {
        for (size_t i = 0; i < text.lineCount(); ++i)
            if (text.line(i).find(part) != std::string_view::npos) return i;
        return text.lineCount();
    };
    using Change = DocumentText::LineChange;
    const std::vector<QUuid> ids{store.source().apps[0].id, store.source().apps[1].id, store.source().apps[2].id};

    store.setSelection(Selection::app(ids[1]));
    store.updateSelectedApp([](StoreApp &app) { app.name = "renamed middle"; });
    EXPECT_EQ(text.lastChange(), (Change{lineOf("renamed middle"), 1, 1}));

    store.setSelection(Selection::app(ids[2]));
    store.updateSelectedApp([](StoreApp &app) { app.name = "renamed last"; });
    EXPECT_EQ(text.lastChange(), (Change{lineOf("renamed last"), 1, 1}));

    // Nothing that shows changes: nothing is told.
    store.updateSelectedApp([](StoreApp &) {});
    EXPECT_EQ(text.lastChange(), (Change{}));

    std::vector<std::string> before = linesOf(text);
    store.setSelection(Selection::app(ids[0]));
    store.updateSelectedApp([](StoreApp &app) { app.subtitle = "a subtitle that was not there"; });
    EXPECT_EQ(text.lastChange().removed + 1, text.lastChange().added);
    expectChangeCovers(before, text, "adding a line to the first app");

    before = linesOf(text);
    store.update([](Source &s) { s.name = "renamed source"; }, SourceChange::noApp());
    EXPECT_EQ(text.lastChange(), (Change{lineOf("renamed source"), 1, 1}));

    // A new last app gives the one before it its comma.
    before = linesOf(text);
    store.update([](Source &s) { s.apps.push_back(StoreApp::makeNew()); }, SourceChange::noApp());
    expectChangeCovers(before, text, "adding an app at the end");
    EXPECT_EQ(text.lastChange().first, lineOf("renamed last") + (before.size() - lineOf("renamed last")) - 3);

    before = linesOf(text);
    store.setMode(store.mode() == AppMode::Tesk ? AppMode::Wend : AppMode::Tesk);
    EXPECT_EQ(text.lastChange(), (Change{0, before.size(), text.lineCount()}));
}

} // namespace

// A snapshot is read on another thread while the document goes on changing:
// whatever is rewritten after it was taken, it keeps the text of its moment.
TEST_F(DocumentTextTest, ASnapshotKeepsItsTextWhileTheDocumentChanges)
{
    SourceStore store;
    store.update([](Source &s) { s = sourceWithApps({"p", "q", "r"}); });
    DocumentText text(store);
    auto written = [](const DocumentText::Snapshot &snapshot) {
        std::string out;
        snapshot.write([&](std::string_view piece) { out += piece; });
        return out;
    };

    const std::string before = text.text();
    const DocumentText::Snapshot snapshot = text.snapshot();
    EXPECT_TRUE(snapshot.isComplete());
    EXPECT_EQ(snapshot.size(), before.size());

    store.setSelection(Selection::app(store.source().apps[2].id));
    store.updateSelectedApp([](StoreApp &app) { app.name = "the last app, renamed"; });
    store.update([](Source &s) { s.name = "renamed source"; }, SourceChange::noApp());
    store.setMode(store.mode() == AppMode::Tesk ? AppMode::Wend : AppMode::Tesk);
    expectCurrent(text, store, "edits after the snapshot");
    EXPECT_EQ(written(snapshot), before);
    EXPECT_EQ(written(text.snapshot()), text.text());

    // Apps no longer held by a snapshot are written into their old storage
    // again, and the text stays right.
    store.updateSelectedApp([](StoreApp &app) { app.name = "renamed once more"; });
    expectCurrent(text, store, "an edit with no snapshot held");

    store.update([](Source &s) { s.apps.clear(); });
    EXPECT_EQ(written(text.snapshot()), text.text());

    store.update([](Source &s) { s = sourceWithApps({"p"}); });
    store.setSelection(Selection::app(store.source().apps[0].id));
    store.updateSelectedApp([](StoreApp &app) { app.patreon = Patreon{std::numeric_limits<double>::infinity(), {}, {}}; });
    EXPECT_FALSE(text.snapshot().isComplete());
}

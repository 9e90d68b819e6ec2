// The one-pass conversion used by vantor-cli format must write exactly what
// decoding and encoding write, for small sources and for large ones that are
// read and written on several threads.
#include "SourceSerializer.h"

#include "BigSource.h"

#include <gtest/gtest.h>

#include <simdjson.h>

#include <atomic>
#include <limits>
#include <memory>
#include <set>

using namespace vantor;

namespace {

struct Reformatted {
    std::optional<std::string> text;
    std::string error;
    AppMode mode = AppMode::Tesk;
};

Reformatted reformat(std::string bytes, std::optional<AppMode> mode = std::nullopt,
                     std::vector<DuplicateKey> *duplicates = nullptr)
{
    bytes.reserve(bytes.size() + SourceSerializer::decodePadding);
    std::string text;
    auto r = SourceSerializer::reformatPadded(bytes, mode, [&](std::string_view piece) { text += piece; }, duplicates);
    if (!r) {
        EXPECT_TRUE(text.empty()) << "text reached the sink before the read failed";
        return {std::nullopt, r.error().message()};
    }
    return {text, {}, *r};
}

// `text` with `insert` put after the first `after` found from `from` on.
std::string inserted(std::string text, std::string_view after, std::string_view insert, size_t from = 0)
{
    const size_t at = text.find(after, from);
    EXPECT_NE(at, std::string::npos) << after;
    if (at != std::string::npos) text.insert(at + after.size(), insert);
    return text;
}

std::string appID(int app)
{
    return "\"bundleIdentifier\": \"org.example.bench.app" + std::to_string(app) + "\"";
}

} // namespace

TEST(Reformat, MatchesDecodeThenEncode)
{
    Source big = bench::makeBigSource(300, 3);
    big.apps[7].marketplaceID = "7"; // a Tesk source, with Tesk-only fields
    big.apps[8].versions[0].assetURLs = std::map<std::string, std::string>{{"a", "b"}};
    big.fediUsername = "fedi";
    const std::string bigText = SourceSerializer::encode(big, AppMode::Tesk).value();
    // Several megabytes: the parser sets up its buffers in large pages.
    const std::string largeText = SourceSerializer::encode(bench::makeBigSource(600, 16), AppMode::Wend).value();
    ASSERT_GT(largeText.size(), size_t(4) << 20);
    const std::string inputs[] = {
        R"({"name":"S","apps":[]})",
        R"({"apps":[{"name":"A","bundleIdentifier":"b","developerName":"","localizedDescription":"","iconURL":"",
            "versions":[],"appPermissions":{"entitlements":[],"privacy":{}},"x":1}],"name":"S","zz":[]})",
        bigText,
        largeText,
        // A repeated key: the last "apps" counts, for the records and the type.
        R"({"name":"S","apps":[{"marketplaceID":"1","name":"A","bundleIdentifier":"b","developerName":"",
            "localizedDescription":"","iconURL":"","versions":[],"appPermissions":{"entitlements":[],"privacy":{}}}],
            "apps":[{"name":"Last","bundleIdentifier":"c","developerName":"","localizedDescription":"","iconURL":"",
            "versions":[],"appPermissions":{"entitlements":[],"privacy":{}}}]})",
    };
    for (const std::string &input : inputs) {
        auto decoded = SourceSerializer::decode(input);
        ASSERT_TRUE(decoded.ok());
        for (std::optional<AppMode> mode : {std::optional<AppMode>(), std::optional(AppMode::Tesk), std::optional(AppMode::Wend)}) {
            Reformatted r = reformat(input, mode);
            ASSERT_TRUE(r.text) << r.error;
            AppMode expectedMode = mode.value_or(decoded->mode);
            EXPECT_EQ(r.mode, expectedMode);
            EXPECT_EQ(*r.text, SourceSerializer::encode(decoded->source, expectedMode).value());
            if (input.find("\"Last\"") != std::string::npos) {
                EXPECT_EQ(decoded->mode, AppMode::Wend);
                EXPECT_EQ(decoded->source.apps.size(), 1u);
            }
        }
    }
}

TEST(Reformat, ReportsTheFirstBadAppAndWritesNothing)
{
    Source big = bench::makeBigSource(400, 1);
    std::string text = SourceSerializer::encode(big, AppMode::Wend).value();
    // Break two apps far apart: whichever thread reads them, the first counts.
    for (int app : {350, 120}) {
        std::string needle = "\"bundleIdentifier\": \"org.example.bench.app" + std::to_string(app) + "\"";
        size_t at = text.find(needle);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, needle.size(), "\"bundleIdentifier\": 5");
    }
    Reformatted r = reformat(text);
    EXPECT_FALSE(r.text);
    EXPECT_EQ(r.error, "apps[120].bundleIdentifier: expected a string, found a number");
    EXPECT_EQ(r.error, SourceSerializer::decode(text).error().message());

    EXPECT_EQ(reformat("{\"name\": \"S\", \"apps\": [").error.rfind("JSON syntax error at line 1", 0), 0u);
}

// Saving streams the text in pieces of a few apps; the pieces must join up to
// exactly the whole text, also where the apps array spans many pieces.
TEST(Reformat, StreamedTextEqualsWholeText)
{
    Source big = bench::makeBigSource(100, 2);
    big.apps[40].name = "bad \xff text"; // written as "" in whichever piece holds it
    for (AppMode mode : allAppModes) {
        std::string streamed;
        size_t pieces = 0;
        ASSERT_TRUE(SourceSerializer::encode(big, mode, [&](std::string_view piece) {
            streamed += piece;
            ++pieces;
        }));
        EXPECT_GT(pieces, 3u);
        EXPECT_EQ(streamed, SourceSerializer::encode(big, mode).value());
    }
    Source broken = big;
    broken.apps[70].patreon = Patreon{std::numeric_limits<double>::infinity(), std::nullopt, {}};
    size_t calls = 0;
    EXPECT_FALSE(SourceSerializer::encode(broken, AppMode::Wend, [&](std::string_view) { ++calls; }));
    EXPECT_EQ(calls, 0u);
}

// The key alone makes a source Tesk: a null marketplaceID is written back as
// null, so formatting is a fixed point and the Tesk-only data stays.
TEST(Reformat, NullMarketplaceIDKeepsTheTypeAndTheTeskData)
{
    const std::string input = R"({"name":"S","fediUsername":"@me@example.org","apps":[{"name":"A",
        "bundleIdentifier":"b","marketplaceID":null,"developerName":"","localizedDescription":"","iconURL":"",
        "versions":[{"version":"1","buildVersion":"1","date":"2024-01-01","downloadURL":"u","size":1,
        "assetURLs":{"arm64":"https://example.org/a"}}],"appPermissions":{"entitlements":[],"privacy":{}}}]})";
    const Reformatted once = reformat(input);
    ASSERT_TRUE(once.text) << once.error;
    EXPECT_EQ(once.mode, AppMode::Tesk);
    EXPECT_NE(once.text->find("\"marketplaceID\": null"), std::string::npos) << *once.text;
    const Reformatted twice = reformat(*once.text);
    ASSERT_TRUE(twice.text) << twice.error;
    EXPECT_EQ(twice.mode, AppMode::Tesk);
    EXPECT_EQ(*twice.text, *once.text);
    for (const char *kept : {"fediUsername", "assetURLs"}) EXPECT_NE(twice.text->find(kept), std::string::npos) << kept;

    // Decoding and encoding agree; an ID set later wins over the null, and
    // a Wend text has no marketplaceID at all.
    auto decoded = SourceSerializer::decode(input);
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(SourceSerializer::encode(decoded->source, AppMode::Tesk).value(), *once.text);
    EXPECT_EQ(SourceSerializer::encode(decoded->source, AppMode::Wend).value().find("marketplaceID"), std::string::npos);
    decoded->source.apps[0].marketplaceID = "42";
    EXPECT_NE(SourceSerializer::encode(decoded->source, AppMode::Tesk).value().find("\"marketplaceID\": \"42\""),
              std::string::npos);
}

namespace {

struct AppByAppCase {
    const char *what;
    std::string text;
    bool reads = true;
};

// Sources that reading app by app takes, and ones it leaves to the reading
// of the whole text (which also words the errors).
std::vector<AppByAppCase> appByAppCases()
{
    // 300 apps: several threads, each with several apps.
    const std::string wend = SourceSerializer::encode(bench::makeBigSource(300, 2), AppMode::Wend).value();
    const std::string nested = std::string(1000, '[') + std::string(1000, ']');
    const std::string tooDeep = std::string(1022, '[') + std::string(1022, ']');
    std::string bigApp = wend;
    bigApp.replace(bigApp.find(appID(40)), appID(40).size(),
                   appID(40) + ", \"localizedDescription\": \"" + std::string(600 << 10, 'x') + "\"");
    // Written out, a text without spaces grows past the room set aside for it.
    std::string compact(bigApp.size(), '\0');
    size_t compactSize = 0;
    EXPECT_EQ(simdjson::minify(bigApp.data(), bigApp.size(), compact.data(), compactSize), simdjson::SUCCESS);
    compact.resize(compactSize);
    const std::string boundary = "\n    },\n    {";
    return {
        {"an ordinary source", wend},
        {"a byte-order mark and keys after the apps", "\xEF\xBB\xBF" + inserted(wend, "\n  ]", ",\n  \"zz\": {\"a\": [1, {}]}")},
        {"one app larger than a block of the held text", bigApp},
        {"held text larger than the room set aside", compact},
        {"a later app with a marketplaceID", inserted(wend, appID(250), ", \"marketplaceID\": \"9\"")},
        {"a later app with an escaped marketplaceID",
         inserted(wend, appID(250), ", \"x\": 1, \"marketplace\\u0049D\": \"9\"")},
        {"a marketplaceID key inside a version", inserted(wend, "\"size\": ", "0, \"marketplaceID\": \"9\", \"s\": ",
                                                          wend.find(appID(30)))},
        {"the first app with the text marketplaceID as a value", inserted(wend, appID(0), ", \"x\": \"marketplaceID\"")},
        {"the apps key escaped", std::string(wend).replace(wend.find("\"apps\""), 6, "\"\\u0061pps\"")},
        {"keys named twice in apps", inserted(inserted(wend, appID(10), ", \"name\": \"again\""), appID(260),
                                              ", \"tintColor\": \"#000000\", \"tintColor\": null")},
        {"keys named twice in apps and on the top level",
         inserted(inserted(wend, "{", "\"name\": \"first\", "), appID(120), ", \"name\": \"again\"")},
        {"a number that needs a stand-in", inserted(wend, appID(77), ", \"wide\": 1e400")},
        {"nesting that an app may hold", inserted(wend, appID(5), ", \"deep\": " + nested)},
        {"nesting too deep for the whole text", inserted(wend, appID(5), ", \"deep\": " + tooDeep), false},
        {"an integer out of range", inserted(wend, "\"size\": ", "123456789012345678901234567890", wend.find(appID(150))), false},
        {"a syntax error in an app", inserted(wend, appID(200), " \"x\""), false},
        {"something between two apps", inserted(wend, "\n    }", " 7", wend.size() / 2), false},
        {"an item that is not an object", inserted(wend, "\"apps\": [", "1, "), false},
        {"a bad app after good ones", inserted(wend, appID(299), ", \"versions\": 3"), false},
        {"a required key missing in a later app",
         std::string(wend).erase(wend.find(appID(222)), appID(222).size() + 1), false},
        {"an unclosed list", wend.substr(0, wend.rfind(boundary)), false},
    };
}

} // namespace

// A source of many apps is read app by app, each parsed on its own; whatever
// that way cannot take as the whole text is read as a whole. Either way the
// text, the type, the keys named twice and the errors are those of decoding
// and encoding.
TEST(Reformat, ReadingAppByAppAgreesWithDecoding)
{
    for (const AppByAppCase &c : appByAppCases()) {
        SCOPED_TRACE(c.what);
        auto decoded = SourceSerializer::decode(c.text);
        ASSERT_EQ(decoded.ok(), c.reads) << (decoded ? "" : decoded.error().message());
        std::vector<DuplicateKey> duplicates;
        Reformatted r = reformat(c.text, std::nullopt, &duplicates);
        if (!decoded) {
            EXPECT_FALSE(r.text);
            EXPECT_EQ(r.error, decoded.error().message());
            continue;
        }
        ASSERT_TRUE(r.text) << r.error;
        EXPECT_EQ(r.mode, decoded->mode);
        EXPECT_EQ(*r.text, SourceSerializer::encode(decoded->source, decoded->mode).value());
        EXPECT_EQ(duplicates, decoded->source.duplicateKeys);
    }
}

// Opening a file decodes it app by app in the same way: the records (but for
// their fresh ids), the type, the keys named twice and the errors, with line
// and column, are those of decoding the whole text, and the apps handed to
// the visitor on their way are the ones the source ends up with.
TEST(Reformat, DecodingAppByAppAgreesWithDecodingAsAWhole)
{
    const auto withoutIDs = [](Source source) {
        for (StoreApp &app : source.apps) app.id = QUuid();
        if (source.news)
            for (NewsItem &item : *source.news) item.id = QUuid();
        return source;
    };
    for (const AppByAppCase &c : appByAppCases()) {
        SCOPED_TRACE(c.what);
        auto whole = SourceSerializer::decode(c.text);
        ASSERT_EQ(whole.ok(), c.reads) << (whole ? "" : whole.error().message());

        std::string padded = c.text;
        padded.reserve(padded.size() + SourceSerializer::decodePadding);
        auto bytes = std::make_shared<const std::string>(std::move(padded));
        // Each chunk's apps come in order, from where the chunk begins.
        std::vector<size_t> next;
        std::optional<AppMode> visitedMode;
        std::vector<StoreApp> visited;
        std::atomic<bool> misplaced = false;
        const SourceSerializer::AppVisitor visitor{
            [&](size_t chunks, size_t count, AppMode mode) {
                next.clear();
                for (size_t chunk = 0; chunk <= chunks; ++chunk) next.push_back(count * chunk / chunks);
                visitedMode = mode;
                visited.assign(count, StoreApp());
            },
            [&](size_t chunk, size_t index, const StoreApp &app) {
                if (chunk + 1 >= next.size() || index != next[chunk] || index >= next[chunk + 1]) {
                    misplaced = true;
                    return;
                }
                ++next[chunk];
                visited[index] = app;
            }};
        auto decoded = SourceSerializer::decodeReleasing(bytes, &visitor);
        if (!whole) {
            ASSERT_FALSE(decoded.ok());
            EXPECT_EQ(decoded.error().message(), whole.error().message());
            continue;
        }
        ASSERT_TRUE(decoded.ok()) << decoded.error().message();
        EXPECT_EQ(decoded->mode, whole->mode);
        EXPECT_EQ(withoutIDs(decoded->source), withoutIDs(whole->source));
        EXPECT_EQ(visitedMode, whole->mode);
        EXPECT_FALSE(misplaced);
        EXPECT_EQ(visited, decoded->source.apps);
        std::set<QUuid> ids;
        for (const StoreApp &app : decoded->source.apps) ids.insert(app.id);
        EXPECT_EQ(ids.size(), decoded->source.apps.size());
        EXPECT_FALSE(ids.contains(QUuid()));
    }
}

// Writing source files: key order, per-type omissions, layout, quoting and
// number text, byte for byte.
#include "SourceSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vantor;

namespace {

// Tesk is the default because it leaves out no key, so tests see the full output unless they ask
// for Wend. A failed encode is reported here and gives an empty string, so the caller's comparison
// goes on without reading the value of a failed result.
std::string encode(const Source &s, AppMode mode = AppMode::Tesk)
{
    auto r = SourceSerializer::encode(s, mode);
    EXPECT_TRUE(r.ok()) << r.error().message();
    return r.ok() ? r.value() : std::string();
}

// Fields not set here keep their defaults. They are still written when required, as empty strings,
// an empty versions array and empty permissions, while absent optional ones leave no line.
StoreApp plainApp()
{
    StoreApp a;
    a.name = "A";
    a.bundleIdentifier = "com.a";
    return a;
}

// The text of one app as the writer lays it out at the top of a source.
std::string appBlock(const StoreApp &a, AppMode mode = AppMode::Tesk)
{
    // The result is the text of the whole source, not of the app alone. The members of the app are
    // therefore indented by six spaces, and the searches in the tests below include that
    // indentation.
    Source s = Source::makeDefault();
    s.apps.push_back(a);
    return encode(s, mode);
}

} // namespace

// Absent optional fields are left out rather than written as null, an empty array stays on one
// line, and the text ends with a line break.
TEST(SerializerEncode, DefaultSourceIsFourLines)
{
    EXPECT_EQ(encode(Source::makeDefault()), "{\n  \"name\": \"My Source\",\n  \"apps\": []\n}\n");
}

// The three Tesk-only keys sit at three levels: source, app and version. Encoding the same record
// as Wend first and as Tesk afterwards shows that leaving the keys out does not remove their
// values.
TEST(SerializerEncode, WendLeavesOutTeskOnlyKeysButKeepsThemInTheRecord)
{
    Source s = Source::makeDefault();
    s.fediUsername = "fedi";
    StoreApp a = plainApp();
    a.marketplaceID = "42";
    AppVersion v;
    v.version = "1";
    v.buildVersion = "2";
    v.date = "d";
    v.assetURLs = std::map<std::string, std::string>{{"icon", "x"}};
    a.versions.push_back(v);
    s.apps.push_back(a);

    std::string wend = encode(s, AppMode::Wend);
    // The search covers the whole text, so no value in the record may contain one of these key
    // names.
    for (const char *key : {"fediUsername", "marketplaceID", "assetURLs"}) EXPECT_EQ(wend.find(key), std::string::npos) << key;
    EXPECT_EQ(encode(s, AppMode::Tesk), R"({
  "name": "My Source",
  "fediUsername": "fedi",
  "apps": [
    {
      "name": "A",
      "bundleIdentifier": "com.a",
      "marketplaceID": "42",
      "developerName": "",
      "localizedDescription": "",
      "iconURL": "",
      "versions": [
        {
          "version": "1",
          "buildVersion": "2",
          "date": "d",
          "downloadURL": "",
          "size": 0,
          "assetURLs": {
            "icon": "x"
          }
        }
      ],
      "appPermissions": {
        "entitlements": [],
        "privacy": {}
      }
    }
  ]
}
)");
}

// The fields are set in a different order from the one expected, so the order in the text must
// come from the writer. The empty assetURLs map is present, not absent, and is written as {}.
TEST(SerializerEncode, VersionKeysComeInTableOrder)
{
    AppVersion v;
    v.assetURLs = std::map<std::string, std::string>{};
    v.localizedDescription = "notes";
    v.maxOSVersion = "18";
    v.minOSVersion = "15";
    v.size = 9;
    v.downloadURL = "u";
    v.date = "d";
    v.marketingVersion = "m";
    v.buildVersion = "b";
    v.version = "v";
    StoreApp a = plainApp();
    a.versions = {v};
    std::string text = appBlock(a);
    // The closing quote in "version" matters, as the search starts at "versions" and would
    // otherwise match that key. The description is searched with its value, to tell it from the
    // empty one of the app.
    std::vector<std::string> order{"\"version\"", "\"buildVersion\"", "\"marketingVersion\"", "\"date\"",
                                   "\"downloadURL\"", "\"size\"", "\"minOSVersion\"", "\"maxOSVersion\"",
                                   "\"localizedDescription\": \"notes\"", "\"assetURLs\": {}"};
    size_t at = text.find("\"versions\"");
    for (const std::string &key : order) {
        // Each search starts where the last key was found. A key written too early is therefore
        // not found at all, and the test stops there.
        size_t next = text.find(key, at);
        ASSERT_NE(next, std::string::npos) << key;
        EXPECT_GT(next, at) << key;
        at = next;
    }
}

// Without a schema, keys go in alphabetical order, so currency comes before pledge although the
// record takes the pledge first.
TEST(SerializerEncode, ObjectsOutsideTheSchemasAreSorted)
{
    StoreApp a = plainApp();
    a.appPermissions.privacy = {{"NSMicrophoneUsageDescription", "m"}, {"NSCameraUsageDescription", "c"}};
    a.patreon = Patreon{4.99, "EUR", {}};
    std::string text = appBlock(a);
    EXPECT_NE(text.find("\"privacy\": {\n"
                        "          \"NSCameraUsageDescription\": \"c\",\n"
                        "          \"NSMicrophoneUsageDescription\": \"m\"\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"patreon\": {\n        \"currency\": \"EUR\",\n        \"pledge\": 4.99\n      }"),
              std::string::npos)
        << text;

    // A map that happens to hold a signature key follows that schema.
    a.appPermissions.privacy = {{"b", "1"}, {"identifier", "2"}, {"title", "3"}};
    // Plain sorting would give b, identifier, title. With title and identifier present the object
    // is written in the order of a news item, title first, and the unknown key b follows at the
    // end.
    text = appBlock(a);
    EXPECT_NE(text.find("\"title\": \"3\",\n          \"identifier\": \"2\",\n          \"b\": \"1\""), std::string::npos)
        << text;
}

// Whole values lose their fraction (5.0 gives 5), negative zero loses its sign, and large values
// take an exponent, even 1e18, which would fit a 64-bit integer. Other values get as many digits
// as it takes to read the same double back, hence 0.30000000000000004.
TEST(SerializerEncode, NumberText)
{
    struct Case {
        double pledge;
        const char *text;
    } cases[] = {{5.0, "5"}, {3, "3"}, {4.99, "4.99"}, {-0.5, "-0.5"}, {-0.0, "0"}, {1e21, "1e+21"},
                 {92233720368547758085.0, "9.223372036854776e+19"}, {-1e19, "-1e+19"}, {1e18, "1e+18"}, {123456789012345680000.0, "1.2345678901234568e+20"}, {0.1 + 0.2, "0.30000000000000004"}};
    for (const Case &c : cases) {
        StoreApp a = plainApp();
        a.patreon = Patreon{c.pledge, std::nullopt, {}};
        // The line break after the number is part of the search, so that 5 does not also match 5.5
        // or 5.0. It works because pledge is the last member when there is no currency.
        EXPECT_NE(appBlock(a).find(std::string("\"patreon\": {\n        \"pledge\": ") + c.text + "\n"), std::string::npos)
            << c.text;
    }
    AppVersion v;
    // The smallest 64-bit integer is built by subtraction, because 9223372036854775808 does not
    // fit the signed type before the minus is applied. Unlike a pledge, a size is written with all
    // its digits.
    v.size = -9223372036854775807 - 1;
    StoreApp a = plainApp();
    a.versions = {v};
    EXPECT_NE(appBlock(a).find("\"size\": -9223372036854775808"), std::string::npos);
}

// JSON has no way to write infinity or NaN, so one such value fails the whole encode. encodeString
// has no error to return and gives a fixed comment line in place of the JSON.
TEST(SerializerEncode, NonFinitePledgeFailsTheEncode)
{
    for (double bad : {std::numeric_limits<double>::infinity(), std::nan("")}) {
        Source s = Source::makeDefault();
        StoreApp a = plainApp();
        a.patreon = Patreon{bad, std::nullopt, {}};
        s.apps.push_back(a);
        EXPECT_FALSE(SourceSerializer::encode(s, AppMode::Wend).ok());
        EXPECT_EQ(SourceSerializer::encodeString(s, AppMode::Wend), "// Failed to encode source");
    }
}

// A screenshot with nothing but its URL is written as a bare string; a width is enough to turn it
// into an object.
TEST(SerializerEncode, ScreenshotForms)
{
    StoreApp a = plainApp();
    a.screenshots = Screenshots::standard({{"bare", std::nullopt, std::nullopt, {}}, {"wide", 10, std::nullopt, {}}});
    std::string text = appBlock(a);
    EXPECT_NE(text.find("\"screenshots\": [\n        \"bare\",\n        {\n          \"imageURL\": \"wide\",\n"
                        "          \"width\": 10\n        }\n      ]"),
              std::string::npos)
        << text;

    // The phone and the tablet come first, in that order, and other devices follow. Plain sorting
    // would put ipad before iphone.
    a.screenshots = Screenshots::deviceSpecific({{"watch", {}}, {"ipad", {{"p", {}, {}, {}}}}, {"iphone", {}}});
    text = appBlock(a);
    EXPECT_NE(text.find("\"screenshots\": {\n        \"iphone\": [],\n        \"ipad\": [\n          \"p\"\n"
                        "        ],\n        \"watch\": []\n      }"),
              std::string::npos)
        << text;

    // Devices other than those two are sorted by name, so mac is written before tv.
    a.screenshots = Screenshots::deviceSpecific({{"tv", {}}, {"mac", {}}});
    EXPECT_NE(appBlock(a).find("\"mac\": [],\n        \"tv\": []"), std::string::npos);
}

// An empty news list is not the same as an absent one: it is written as [], where the default
// source has no news line.
TEST(SerializerEncode, EmptyNewsIsWrittenBeforeApps)
{
    Source s = Source::makeDefault();
    s.news = std::vector<NewsItem>{};
    EXPECT_EQ(encode(s), "{\n  \"name\": \"My Source\",\n  \"news\": [],\n  \"apps\": []\n}\n");
}

// Slashes and non-ASCII characters are written as they are. Control characters use the short
// escape where JSON has one and four hex digits otherwise. The long text has its quotes after more
// than sixteen bytes, to show that they are still escaped there. A string with invalid UTF-8 is
// written as an empty string, and the encode still succeeds.
TEST(SerializerEncode, StringQuoting)
{
    struct Case {
        std::string text;
        std::string written;
    } cases[] = {
        {"a/b \"q\" \xc3\xa9", R"("a/b \"q\" é")"},
        {"back\\slash", R"("back\\slash")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
        {"emoji \xf0\x9f\x98\x80 and long text past sixteen bytes \"here\"", "\"emoji \xf0\x9f\x98\x80 and long text past sixteen bytes \\\"here\\\"\""},
        {"bad \xff utf8", R"("")"},
    };
    for (const Case &c : cases) {
        Source s = Source::makeDefault();
        s.name = c.text;
        EXPECT_EQ(encode(s), "{\n  \"name\": " + c.written + ",\n  \"apps\": []\n}\n") << c.written;
    }
}

// Reading source files: the record rules, the tolerant screenshot forms,
// type detection and the messages a user sees for a broken file.
#include "SourceSerializer.h"

#include <gtest/gtest.h>

#include <string>

using namespace vantor;

namespace {

// A small valid app; tests splice fields in or out of it.
std::string app(const std::string &extra = {}, const std::string &versions = R"([{"version":"1.0","buildVersion":"1","date":"d","downloadURL":"u","size":5}])")
{
    // The extra text goes in before the versions key, so it has to end with its own comma or be
    // empty. It may also repeat a key given above: with a second appPermissions the object holds
    // that key twice, and the error tests below rely on the later value being the one that is
    // read.
    return R"({"name":"A","bundleIdentifier":"com.a","developerName":"D","localizedDescription":"L","iconURL":"i",)"
           R"("appPermissions":{"entitlements":[],"privacy":{}},)" + extra + R"("versions":)" + versions + "}";
}

// The text goes between the array brackets unchanged. For several apps the caller joins them with
// commas, and text that is no valid app is passed through for the error cases.
std::string sourceWith(const std::string &apps) { return R"({"name":"S","apps":[)" + apps + "]}"; }

} // namespace

// Only the name differs from the default source, so comparing the whole record catches an optional
// field that was set without a key in the file.
TEST(SerializerDecode, MinimalSourceHasEveryOptionalAbsent)
{
    auto r = SourceSerializer::decode(R"({"name":"Only","apps":[]})");
    ASSERT_TRUE(r.ok()) << r.error().message();
    Source expected = Source::makeDefault();
    expected.name = "Only";
    EXPECT_EQ(r->source, expected);
    // With no app there is no marketplaceID key, and the type falls back to Wend.
    EXPECT_EQ(r->mode, AppMode::Wend);
}

// Several values are deliberately odd, to show which checks the reader does not make. Dates are
// kept as plain text ("yesterday", "not a date"), and featuredApps may name an app, com.missing,
// that the source does not contain.
TEST(SerializerDecode, ReadsEveryField)
{
    const char *json = R"({
      "name": "S", "subtitle": "sub", "description": "desc", "iconURL": "ic", "headerURL": "hd",
      "website": "w", "fediUsername": "fu", "patreonURL": "p", "tintColor": "#fff",
      "featuredApps": ["com.a", "com.missing"],
      "news": [{"title": "T", "identifier": "n1", "caption": "c", "date": "yesterday", "tintColor": "t",
                "imageURL": "im", "notify": true, "url": "u", "appID": "com.a"}],
      "apps": [{"name": "A", "bundleIdentifier": "com.a", "marketplaceID": "123", "developerName": "D",
                "subtitle": "s", "localizedDescription": "L", "iconURL": "i", "tintColor": "c",
                "category": "games", "screenshots": {"ipad": ["x"]},
                "versions": [{"version": "1.0", "buildVersion": "7", "marketingVersion": "1", "date": "not a date",
                              "localizedDescription": "notes", "downloadURL": "dl", "size": 1e3,
                              "assetURLs": {"a": "b"}, "minOSVersion": "15", "maxOSVersion": "18"}],
                "appPermissions": {"entitlements": ["e"], "privacy": {"NSCameraUsageDescription": "why"}},
                "patreon": {"pledge": 4.99, "currency": "EUR"}}]
    })";
    auto r = SourceSerializer::decode(json);
    ASSERT_TRUE(r.ok()) << r.error().message();
    const Source &s = r->source;
    // The marketplaceID key of the one app is what makes this a Tesk source; fediUsername and
    // assetURLs do not count towards it.
    EXPECT_EQ(r->mode, AppMode::Tesk);
    EXPECT_EQ(s.fediUsername, "fu");
    EXPECT_EQ(s.featuredApps, (std::vector<std::string>{"com.a", "com.missing"}));
    ASSERT_TRUE(s.news && s.news->size() == 1);
    EXPECT_EQ((*s.news)[0].notify, true);
    EXPECT_EQ((*s.news)[0].date, "yesterday");
    ASSERT_EQ(s.apps.size(), 1u);
    const StoreApp &a = s.apps[0];
    EXPECT_EQ(a.marketplaceID, "123");
    EXPECT_EQ(a.category, "games");
    // Screenshots given as an object are held as a map from device to list, where an array would
    // give the standard form. The bare string "x" becomes a screenshot with just its imageURL set.
    ASSERT_TRUE(a.screenshots && !a.screenshots->isStandard());
    EXPECT_EQ(a.screenshots->deviceMap().at("ipad").at(0).imageURL, "x");
    const AppVersion &v = a.versions.at(0);
    // The file says 1e3. A number written with an exponent is accepted as an integer as long as
    // its value is whole; 5.5 is refused in the error cases below.
    EXPECT_EQ(v.size, 1000);
    EXPECT_EQ(v.date, "not a date");
    EXPECT_EQ(v.assetURLs->at("a"), "b");
    EXPECT_EQ(v.maxOSVersion, "18");
    EXPECT_EQ(a.appPermissions.privacy.at("NSCameraUsageDescription"), "why");
    EXPECT_EQ(a.patreon->pledge, 4.99);
    EXPECT_EQ(a.patreon->currency, "EUR");
    // A key that the reader knows must not turn up among the extra members as well. A known key
    // that it failed to recognise would show here, at the source, app or version level.
    EXPECT_TRUE(s.extraMembers.empty() && a.extraMembers.empty() && v.extraMembers.empty());
}

TEST(SerializerDecode, NullOptionalIsAbsentAndTextIsKeptExactly)
{
    auto r = SourceSerializer::decode(R"({"name":"  spaced \u00e9 ","subtitle":null,"news":null,"apps":[]})");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->source.name, "  spaced \xc3\xa9 ");
    EXPECT_FALSE(r->source.subtitle);
    EXPECT_FALSE(r->source.news);
}

// One array may mix bare strings with objects. Both become the same record: "a" has no width or
// height, and the object has width 10 and still no height.
TEST(SerializerDecode, ScreenshotForms)
{
    auto r = SourceSerializer::decode(sourceWith(app(R"("screenshots":["a",{"imageURL":"b","width":10}],)")));
    ASSERT_TRUE(r.ok()) << r.error().message();
    const auto &shots = *r->source.apps[0].screenshots;
    ASSERT_TRUE(shots.isStandard());
    ASSERT_EQ(shots.standardList().size(), 2u);
    EXPECT_EQ(shots.standardList()[0], (Screenshot{"a", std::nullopt, std::nullopt, {}}));
    EXPECT_EQ(shots.standardList()[1], (Screenshot{"b", 10, std::nullopt, {}}));
}

// It is the presence of the key that counts, not its value: an empty string and null both give
// Tesk. One app that has it is enough, even when it comes second after an app without it.
TEST(SerializerDecode, DetectsTypeFromMarketplaceIDKey)
{
    struct Case {
        std::string json;
        AppMode mode;
    } cases[] = {
        {sourceWith(app(R"("marketplaceID":"",)")), AppMode::Tesk},
        {sourceWith(app(R"("marketplaceID":null,)")), AppMode::Tesk},
        {sourceWith(app() + "," + app(R"("marketplaceID":"9",)")), AppMode::Tesk},
        // Other Tesk-only keys do not make a Tesk source.
        {R"({"name":"S","fediUsername":"f","apps":[)" +
             app({}, R"([{"version":"1","buildVersion":"1","date":"d","downloadURL":"u","size":1,"assetURLs":{}}])") + "]}",
         AppMode::Wend},
        {sourceWith(app()), AppMode::Wend},
    };
    // The JSON is printed with each failure because the cases have no names. An ASSERT that fails
    // ends the whole test, so the cases after it are not run.
    for (const Case &c : cases) {
        auto r = SourceSerializer::decode(c.json);
        ASSERT_TRUE(r.ok()) << c.json << ": " << r.error().message();
        EXPECT_EQ(r->mode, c.mode) << c.json;
    }
}

// Identifiers are made on reading and do not come from the file, so two reads of the same text
// give records that compare unequal. To compare what two reads found, align the identifiers first
// or compare the encoded texts.
TEST(SerializerDecode, EachReadGetsFreshIdentifiers)
{
    std::string json = R"({"name":"S","news":[{"title":"t","identifier":"i","date":"d"}],"apps":[)" + app() + "]}";
    auto first = SourceSerializer::decode(json), second = SourceSerializer::decode(json);
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_NE(first->source.apps[0].id, second->source.apps[0].id);
    EXPECT_NE((*first->source.news)[0].id, (*second->source.news)[0].id);
    EXPECT_NE(first->source, second->source);
    // Once the identifiers of the app and the news item are copied over, the records must be
    // equal, which shows that nothing else differed between the two reads.
    Source aligned = second->source;
    aligned.apps[0].id = first->source.apps[0].id;
    (*aligned.news)[0].id = (*first->source.news)[0].id;
    EXPECT_EQ(aligned, first->source);
}

// Every way a file can be wrong, with the message the user gets.
TEST(SerializerDecode, RecordErrorsSayWhereAndWhat)
{
    // A valid version that stands first in its array, so that the faulty one after it has index 1.
    // Together with a valid app in front, the expected path becomes apps[1].versions[1].size,
    // which shows that both indexes are really counted.
    const std::string v = R"({"version":"1.0","buildVersion":"1","date":"d","downloadURL":"u","size":5})";
    // Messages are compared in full: the path with indexes from zero, a colon, then what was
    // wrong. An integer can fail in three ways: by type ("5" in quotes), by a fraction (5.5), or
    // by range, as with 18446744073709551615, which is 2^64 - 1 and does not fit a signed 64-bit
    // size.
    struct Case {
        std::string json;
        std::string message;
    } cases[] = {
        {R"({"name":"S"})", "apps: required key is missing"},
        {R"({"apps":[]})", "name: required key is missing"},
        {R"({"name":null,"apps":[]})", "name: expected a string, found null"},
        {R"([1,2])", "top level: expected an object, found an array"},
        {R"("text")", "top level: expected an object, found a string"},
        {R"({"name":"S","subtitle":5,"apps":[]})", "subtitle: expected a string, found a number"},
        {R"({"name":"S","apps":{}})", "apps: expected an array, found an object"},
        {R"({"name":"S","featuredApps":["a",1],"apps":[]})", "featuredApps[1]: expected a string, found a number"},
        {sourceWith(R"({"name":"A","developerName":"D","localizedDescription":"L","iconURL":"i","versions":[],"appPermissions":{"entitlements":[],"privacy":{}}})"),
         "apps[0].bundleIdentifier: required key is missing"},
        {sourceWith(app() + "," + app({}, R"([)" + v + R"(,{"version":"1.0","buildVersion":"1","date":"d","downloadURL":"u","size":"5"}])")),
         "apps[1].versions[1].size: expected an integer, found a string"},
        {sourceWith(app({}, R"([{"version":"1.0","buildVersion":"1","date":"d","downloadURL":"u","size":5.5}])")),
         "apps[0].versions[0].size: expected an integer, found a number with a fraction"},
        {sourceWith(app({}, R"([{"version":"1.0","buildVersion":"1","date":"d","downloadURL":"u","size":18446744073709551615}])")),
         "apps[0].versions[0].size: expected an integer, found a number out of range"},
        {sourceWith(app({}, R"([{"version":"1.0","buildVersion":"1","downloadURL":"u","size":1}])")),
         "apps[0].versions[0].date: required key is missing"},
        {sourceWith(R"({"name":"A","bundleIdentifier":"b","developerName":"D","localizedDescription":"L","iconURL":"i","versions":[],"appPermissions":{"privacy":{}}})"),
         "apps[0].appPermissions.entitlements: required key is missing"},
        {sourceWith(app(R"("appPermissions":{"entitlements":[],"privacy":{"k":true}},)")),
         "apps[0].appPermissions.privacy.k: expected a string, found a boolean"},
        // A key from the file that looks like a placeholder stays as it is.
        {sourceWith(app(R"("appPermissions":{"entitlements":[],"privacy":{"%2 %1":true}},)")),
         "apps[0].appPermissions.privacy.%2 %1: expected a string, found a boolean"},
        {sourceWith(app(R"("patreon":{"pledge":"5"},)")), "apps[0].patreon.pledge: expected a number, found a string"},
        {R"({"name":"S","apps":[],"news":[{"title":"t","identifier":"i","date":"d","notify":1}]})",
         "news[0].notify: expected a boolean, found a number"},
        // Both screenshot forms fail: the object attempt's error is reported.
        {sourceWith(app(R"("screenshots":[{"width":3}],)")), "apps[0].screenshots: expected an object, found an array"},
        {sourceWith(app(R"("screenshots":{"ipad":[{"width":3}]},)")),
         "apps[0].screenshots.ipad[0].imageURL: required key is missing"},
        {sourceWith(app(R"("screenshots":"x",)")), "apps[0].screenshots: expected an object, found a string"},
    };
    for (const Case &c : cases) {
        auto r = SourceSerializer::decode(c.json);
        // The error may be looked at only after this check, so it has to end the test when a case
        // reads without one.
        ASSERT_FALSE(r.ok()) << c.json;
        EXPECT_EQ(r.error().message(), c.message) << c.json;
    }
}

TEST(SerializerDecode, SyntaxErrorsGiveLineAndColumn)
{
    // For several syntax errors just the start of the message is given, which leaves the exact
    // column and the wording after it open.
    struct Case {
        std::string json;
        std::string prefix;
    } cases[] = {
        {"{\n  \"name\": \"S\",\n  \"apps\": [}\n", "JSON syntax error at line 3, column "},
        {"{\"name\": \"S\" \"apps\": []}", "JSON syntax error at line 1, column "},
        {"{\"name\": \"\xc3\xa9\", \"apps\": [", "JSON syntax error at line 1, column "},
        {"", "The file is empty."},
        {"{\"name\": \"\xff\", \"apps\": []}", "The file is not valid UTF-8 text (at line 1, column 11)."},
        {"{\"name\": \"\xc3\xa9\",\n \"x\": \"\xed\xa0\x80\", \"apps\": []}", "The file is not valid UTF-8 text (at line 2, column 8)."},
        {std::string(5000, '[') + std::string(5000, ']'), "The JSON is nested too deeply."},
        {R"({"name":"S","apps":[],"n":-})", "JSON syntax error"},
    };
    for (const Case &c : cases) {
        auto r = SourceSerializer::decode(c.json);
        ASSERT_FALSE(r.ok()) << c.json;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the message begins with the prefix.
        EXPECT_EQ(r.error().message().rfind(c.prefix, 0), 0u) << r.error().message();
    }
}

// The mark is the three bytes ef bb bf. It is accepted just at the very start of the input and
// leaves no trace in the record or in error positions.
TEST(SerializerDecode, AByteOrderMarkIsSkipped)
{
    const std::string plain = sourceWith(app());
    auto withMark = SourceSerializer::decode("\xEF\xBB\xBF" + plain);
    ASSERT_TRUE(withMark.ok()) << withMark.error().message();
    // The encoded texts are compared rather than the records, because each read gives its apps new
    // identifiers.
    EXPECT_EQ(SourceSerializer::encode(withMark->source, withMark->mode).value(),
              SourceSerializer::encode(SourceSerializer::decode(plain)->source, AppMode::Wend).value());

    // Places are counted as if it were not there; one anywhere else is no JSON.
    EXPECT_EQ(SourceSerializer::decode("\xEF\xBB\xBF{\"name\": \"S\" \"apps\": []}").error().message(),
              SourceSerializer::decode("{\"name\": \"S\" \"apps\": []}").error().message());
    // A single space before the mark is enough to make it an error, since it is then no longer the
    // first thing in the file.
    EXPECT_FALSE(SourceSerializer::decode(" \xEF\xBB\xBF" + plain).ok());
}

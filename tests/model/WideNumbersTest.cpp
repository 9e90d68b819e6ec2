// Numbers that no 64-bit integer or double holds are valid JSON: kept as
// written where nothing reads them, read as a double where a field takes any
// number, and an error with their place where a field needs an integer.
#include "SourceRepairer.h"
#include "SourceSerializer.h"
#include "WideNumbers.h"

#include <gtest/gtest.h>

#include <string>

using namespace vantor;

namespace {

// A source whose one app has `appExtra` spliced in and whose version has
// `versionExtra`; the first line of its text is line 1.
std::string sourceWith(const std::string &appExtra, const std::string &versionExtra = {},
                       const std::string &sourceExtra = {})
{
    return "{\n"
           "  \"name\": \"S\",\n" + sourceExtra +
           "  \"apps\": [{\"name\": \"A\", \"bundleIdentifier\": \"b\", \"developerName\": \"D\",\n"
           "    \"localizedDescription\": \"L\", \"iconURL\": \"i\", " + appExtra + "\n"
           "    \"appPermissions\": {\"entitlements\": [], \"privacy\": {}},\n"
           "    \"versions\": [{\"version\": \"1\", \"buildVersion\": \"1\", \"date\": \"d\", \"downloadURL\": \"u\", " +
           versionExtra + "\"size\": 1}]}]\n"
           "}\n";
}

std::string replaced(std::string text, std::string_view from, std::string_view to)
{
    return text.replace(text.find(from), from.size(), to);
}

std::string formatted(const std::string &text)
{
    auto decoded = SourceSerializer::decode(text);
    EXPECT_TRUE(decoded.ok()) << decoded.error().message();
    return decoded ? SourceSerializer::encode(decoded->source, decoded->mode).value() : std::string();
}

} // namespace

TEST(WideNumbers, KeptMembersAreWrittenBackAsWritten)
{
    struct Case {
        const char *what;
        std::string source;
        std::vector<std::string> written; // lines of the canonical text
    } cases[] = {
        {"past 64 bits", sourceWith("", "", "  \"x-big\": 123456789012345678901234567890,\n"),
         {"  \"x-big\": 123456789012345678901234567890"}},
        {"negative, one below the least int64", sourceWith("\"x-low\": -9223372036854775809,"),
         {"      \"x-low\": -9223372036854775809"}},
        {"one past the largest uint64", sourceWith("", "\"x-n\": 18446744073709551616, "),
         {"          \"x-n\": 18446744073709551616"}},
        {"exponents past a double", sourceWith("\"x-e\": [1e400, -2.5E+309, 1.0e-400],"),
         {"        1e400,", "        -2.5E+309,", "        1.0e-400"}},
        // Numbers the parser itself reads as zero, in a text it does not refuse.
        {"too close to zero for a double",
         sourceWith("\"x-tiny\": [1e-400, -2.5E-999, 0." + std::string(400, '0') + "1, 1e-310, 0e-400],"),
         {"        1e-400,", "        -2.5E-999,", "        0." + std::string(400, '0') + "1,", "        1e-310,",
          "        0"}},
        {"nested in kept arrays and objects",
         sourceWith("\"x-deep\": [{\"a\": [-98765432109876543210987654321]}],"),
         {"            -98765432109876543210987654321"}},
        // A number the parser does hold that looks like the stand-ins for
        // the others: each keeps its own value.
        {"beside the unsigned integers it holds",
         sourceWith("\"x-u\": [9223372036854775808, 1e400, 9223372036854775809, 18446744073709551615],"),
         {"        9223372036854775808,", "        1e400,", "        9223372036854775809,",
          "        18446744073709551615"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string once = formatted(c.source);
        for (const std::string &line : c.written) EXPECT_NE(once.find("\n" + line + "\n"), std::string::npos) << once;
        EXPECT_EQ(formatted(once), once);

        // The one-pass conversion and the clipboard's version lists agree.
        std::string padded = c.source, reformatted;
        padded.reserve(padded.size() + SourceSerializer::decodePadding);
        ASSERT_TRUE(SourceSerializer::reformatPadded(padded, std::nullopt,
                                                     [&](std::string_view piece) { reformatted += piece; }));
        EXPECT_EQ(reformatted, once);
    }
}

TEST(WideNumbers, FieldsReadThemAsTheirTypeAllows)
{
    auto pledged = SourceSerializer::decode(sourceWith("\"patreon\": {\"pledge\": 123456789012345678901234567890},"));
    ASSERT_TRUE(pledged.ok()) << pledged.error().message();
    EXPECT_EQ(pledged->source.apps[0].patreon->pledge, 1.2345678901234568e29);
    auto tiny = SourceSerializer::decode(sourceWith("\"patreon\": {\"pledge\": 1e-400},"));
    ASSERT_TRUE(tiny.ok()) << tiny.error().message();
    EXPECT_EQ(tiny->source.apps[0].patreon->pledge, 0.0);

    struct Case {
        std::string source;
        std::string message;
    } cases[] = {
        {replaced(sourceWith(""), "\"size\": 1}", "\"size\": 99999999999999999999}"),
         "apps[0].versions[0].size: expected an integer, found a number out of range at line 6, column 97"},
        {sourceWith("\"screenshots\": {\"iphone\": [{\"imageURL\": \"s\", \"height\": -1e400}]},"),
         "apps[0].screenshots.iphone[0].height: expected an integer, found a number out of range at line 4, column 105"},
        {sourceWith("\"patreon\": {\"pledge\": 1e400},"),
         "apps[0].patreon.pledge: expected a number, found one out of range at line 4, column 72"},
        {sourceWith("\"subtitle\": 1e400,"), "apps[0].subtitle: expected a string, found a number"},
        {replaced(sourceWith(""), "\"size\": 1}", "\"size\": 1e-400}"),
         "apps[0].versions[0].size: expected an integer, found a number with a fraction"},
        // Not a number at all: still a syntax error.
        {"{\"name\": \"S\", \"apps\": [], \"x\": -}", "JSON syntax error at line 1, column 33: illegal number"},
    };
    for (const Case &c : cases) {
        auto decoded = SourceSerializer::decode(c.source);
        ASSERT_FALSE(decoded.ok()) << c.source;
        EXPECT_EQ(decoded.error().message(), c.message) << c.source;
    }

    // A fault after a wide number is placed in the file as it is, as it would
    // be after an ordinary number of the same length.
    const std::string broken = sourceWith("\"x\": [1, 2, 1e400 }, ");
    EXPECT_EQ(SourceSerializer::decode(broken).error().message(),
              SourceSerializer::decode(replaced(broken, "1e400", "12345")).error().message());
}

TEST(WideNumbers, VersionListsAndRepairsKeepThem)
{
    auto versions = SourceSerializer::decodeVersions(
        R"([{"version":"1","buildVersion":"1","date":"d","downloadURL":"u","size":1,"x":1e400}])");
    ASSERT_TRUE(versions.ok()) << versions.error().message();
    EXPECT_NE(SourceSerializer::encodeVersions(*versions).find("\"x\": 1e400"), std::string::npos);

    // Missing permissions are mended; the kept number stays as written.
    std::string unmended = sourceWith("\"x\": 1e400,");
    unmended.erase(unmended.find("    \"appPermissions\""), std::string("    \"appPermissions\": {\"entitlements\": [], \"privacy\": {}},\n").size());
    auto repaired = SourceRepairer::decode(unmended);
    ASSERT_TRUE(repaired.ok()) << repaired.error().message();
    EXPECT_EQ(repaired->repairs.size(), 1u);
    EXPECT_EQ(repaired->decoded.source.apps[0].extraMembers.at("x"), JsonValue(JsonValue::RawNumber{"1e400"}));

    // The repaired text is the program's own: a fault left in it has no place
    // in the user's file to name.
    std::string legacy = R"({"name": "S", "apps": [{"name": "A", "bundleIdentifier": "b", "developerName": "D",
        "localizedDescription": "L", "iconURL": "i", "version": "1", "versionDate": "d", "downloadURL": "u",
        "size": 1e400}]})";
    auto wrongSize = SourceRepairer::decode(legacy);
    ASSERT_FALSE(wrongSize.ok());
    EXPECT_EQ(wrongSize.error().message(), "apps[0].versions[0].size: expected an integer, found a number out of range");
}

// Sixteen zeros in a row may be a number too close to zero, wherever they
// start; fifteen are not enough.
TEST(WideNumbers, SeesSixteenZerosInARowAtAnyOffset)
{
    for (size_t offset = 0; offset < 9; ++offset) {
        const std::string before = "{\"x\": [" + std::string(offset, ' ') + "0.";
        EXPECT_TRUE(WideNumbers::mayHoldTinyNumbers(before + std::string(16, '0') + "1]}")) << offset;
        EXPECT_FALSE(WideNumbers::mayHoldTinyNumbers(before + std::string(15, '0') + "1, 100000000]}")) << offset;
    }
}

// Reading the not-quite sources publishers have: each kind of fault against
// its golden repaired text and repair list, and the faults that stay errors.
#include "SourceRepairer.h"
#include "SourceSerializer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace vantor;

namespace {

// The macro must expand to a string literal, since it is joined with the path at compile time. The
// slash at the end is needed because file names are appended directly.
const std::string repairData = VANTOR_SOURCE_DIR "/tests/data/repair/";

// Binary mode keeps line endings as they are in the file, which the byte-for-byte comparison with
// golden texts needs. A file that cannot be opened gives an empty string, so a wrong name shows up
// as a mismatch or a failed read in the test.
std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A line break at the end of the file adds no empty entry, and an empty file gives an empty list.
std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> list;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) list.push_back(line);
    return list;
}

// A text that does not parse is recorded as a failure, and a default value is returned so that the
// caller can go on.
JsonValue tree(const std::string &json)
{
    auto parsed = SourceRepairer::readTree(json);
    EXPECT_TRUE(parsed.ok());
    return parsed ? parsed.value() : JsonValue();
}

// Every member of `original` is in `repaired` with its value, except where a
// repair says it was changed.
void expectKept(const JsonValue &original, const JsonValue &repaired, const std::string &path,
                const std::vector<std::string> &repairedPaths)
{
    // A listed path excuses everything below it too, because the walk does not go further down.
    // Paths must match exactly, so those built here have to use the same form as the repairs, such
    // as apps[0].versions.
    if (std::find(repairedPaths.begin(), repairedPaths.end(), path) != repairedPaths.end()) return;
    if (original.isObject() && repaired.isObject()) {
        // The walk goes over the members of the original, so members that a repair added to the
        // other side are not reported.
        for (const auto &[key, value] : original.asObject()) {
            const std::string at = path.empty() ? key : path + "." + key;
            auto found = repaired.asObject().find(key);
            if (found == repaired.asObject().end()) {
                ADD_FAILURE() << at << " was dropped";
                // The walk goes on after a dropped member, so one run lists every loss it meets.
                continue;
            }
            expectKept(value, found->second, at, repairedPaths);
        }
    } else if (original.isArray() && repaired.isArray() && original.asArray().size() == repaired.asArray().size()) {
        for (size_t i = 0; i < original.asArray().size(); ++i)
            expectKept(original.asArray()[i], repaired.asArray()[i], path + "[" + std::to_string(i) + "]",
                       repairedPaths);
    } else {
        // Plain values end up here, and so do values whose type changed and arrays whose length
        // changed. The latter two differ as a whole and fail unless a repair lists their path.
        EXPECT_EQ(original, repaired) << path << " changed";
    }
}

} // namespace

// Each name stands for three files: the faulty input, the expected list of repairs with one per
// line, and the repaired text.
TEST(SourceRepairer, EachKindOfFaultGivesItsGoldenTextAndRepairs)
{
    const char *cases[] = {"permissions-missing", "build-version", "legacy-layout", "privacy-array", "mixed"};
    for (const std::string name : cases) {
        SCOPED_TRACE(name);
        const std::string input = readFile(repairData + name + ".json");
        // An input that the strict reader accepts would prove nothing about repairing.
        ASSERT_FALSE(SourceSerializer::decode(input).ok()) << "the fixture should not read strictly";

        auto repaired = SourceRepairer::decode(input);
        ASSERT_TRUE(repaired.ok()) << repaired.error().message();
        std::vector<std::string> listed;
        std::vector<std::string> paths;
        // The texts are checked against the golden list, order included. The paths are kept for
        // the last check, where they mark the places that were allowed to change.
        for (const SourceRepair &repair : repaired->repairs) {
            listed.push_back(repair.text());
            paths.push_back(repair.path);
        }
        EXPECT_EQ(listed, lines(readFile(repairData + name + ".repairs.txt")));

        // Writing with the type found while reading matters: as Wend, a Tesk source would lose its
        // Tesk-only keys.
        const std::string text = SourceSerializer::encode(repaired->decoded.source, repaired->decoded.mode).value();
        const std::string golden = readFile(repairData + name + ".repaired.json");
        EXPECT_EQ(text, golden);

        // The repaired text is a strict, canonical source of the same type.
        auto again = SourceSerializer::decode(golden);
        ASSERT_TRUE(again.ok()) << again.error().message();
        EXPECT_EQ(again->mode, repaired->decoded.mode);
        EXPECT_EQ(SourceSerializer::encode(again->source, again->mode).value(), golden);

        // The raw input is compared with the golden text, not with the record, so a member lost in
        // the reader, the repair or the writer is noticed alike.
        expectKept(tree(input), tree(golden), {}, paths);
    }
}

TEST(SourceRepairer, TheMixedFileKeepsItsTypeLegacyKeysAndUnknownMembers)
{
    auto repaired = SourceRepairer::decode(readFile(repairData + "mixed.json"));
    ASSERT_TRUE(repaired.ok()) << repaired.error().message();
    EXPECT_EQ(repaired->decoded.mode, AppMode::Tesk);
    const StoreApp &lamp = repaired->decoded.source.apps[0];
    ASSERT_EQ(lamp.versions.size(), 1u);
    EXPECT_EQ(lamp.versions[0].version, "5.0");
    EXPECT_EQ(lamp.versions[0].date, "2020-01-01");
    EXPECT_EQ(lamp.versions[0].size, 777);
    // The old key stays among the extra members although its date is now in the version as well:
    // the value is copied, not moved.
    EXPECT_EQ(lamp.extraMembers.at("versionDate"), JsonValue("2020-01-01"));
    EXPECT_EQ(lamp.appPermissions.privacy.at("NSCameraUsageDescription"), "Read by the light of the camera.");
    EXPECT_EQ(repaired->decoded.source.extraMembers.count("sourceURL"), 1u);
}

// A fault that cannot be mended fails the whole read, even when others in the same file could be.
// The expected messages have the same form as those of the strict reader.
TEST(SourceRepairer, FaultsWithoutASoundRepairStayErrors)
{
    struct Case {
        const char *file;
        std::string error;
    } cases[] = {
        {"trailing-comma", "JSON syntax error at line 4, column 2: object is missing after a comma"},
        {"top-level-array", "top level: expected an object, found an array"},
        // Its missing permissions could be mended, its numeric build cannot.
        {"wrong-type", "apps[0].versions[0].buildVersion: expected a string, found a number"},
        {"privacy-odd-entries", "apps[0].appPermissions.privacy: expected an object, found an array"},
        {"legacy-wrong-size", "apps[0].size: expected an integer, found a string"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        auto repaired = SourceRepairer::decode(readFile(repairData + c.file + ".json"));
        ASSERT_FALSE(repaired.ok());
        EXPECT_EQ(repaired.error().message(), c.error);
    }

    // With nothing to mend, the error is the strict reader's own.
    for (const char *input : {R"({"name": 5, "apps": []})", R"({"name": "S", "apps": {}})", R"({"name": "S"})",
                              R"({"name": "S", "apps": [{"name": "A", "bundleIdentifier": "b",
                                  "developerName": "d", "localizedDescription": "l", "iconURL": "i",
                                  "appPermissions": {"entitlements": [], "privacy": {}}}]})"}) {
        SCOPED_TRACE(input);
        auto repaired = SourceRepairer::decode(input);
        ASSERT_FALSE(repaired.ok());
        // The whole error is compared here, not just its message.
        EXPECT_EQ(repaired.error(), SourceSerializer::decode(input).error());
    }
}

// Repairing must make no difference to a source that already reads strictly: no repairs are
// listed, and type and content match the strict read.
TEST(SourceRepairer, AStrictSourceReadsAsItIsWithNoRepairs)
{
    const std::string input = readFile(VANTOR_SOURCE_DIR "/samples/sample-tesk-source.json");
    auto strict = SourceSerializer::decode(input);
    ASSERT_TRUE(strict.ok());
    auto repaired = SourceRepairer::decode(input);
    ASSERT_TRUE(repaired.ok());
    EXPECT_TRUE(repaired->repairs.empty());
    EXPECT_EQ(repaired->decoded.mode, strict->mode);
    // The two records come from separate reads and so carry different identifiers; their encoded
    // texts can be compared directly.
    EXPECT_EQ(SourceSerializer::encode(repaired->decoded.source, AppMode::Tesk).value(),
              SourceSerializer::encode(strict->source, AppMode::Tesk).value());
}

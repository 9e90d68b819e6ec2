// A key named twice in one object: the later value counts, as in the
// marketplace's clients, and both validate and format say so.
#include "CliTestSupport.h"

#include "SourceSerializer.h"
#include "Validator.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantor;
using namespace clitest;

namespace {

// The extra text stands between appPermissions and versions and must end with a comma. It comes
// after the app's own name, so a second "name" given there is the later one and wins.
std::string app(const std::string &name, const std::string &extra = {})
{
    return R"({"name":")" + name + R"(","bundleIdentifier":"com.)" + name + R"(","developerName":"D",)"
           R"("localizedDescription":"L","iconURL":"i","appPermissions":{"entitlements":[],"privacy":{}},)" + extra
           + R"("versions":[{"version":"1","buildVersion":"1","date":"d","downloadURL":"u","size":5}]})";
}

// Puts the given object in place of the empty privacy object. The text searched for must match
// what app() writes to the letter; if it were not found, replace would throw.
std::string withPrivacy(std::string app, const std::string &privacy)
{
    const std::string empty = R"("privacy":{})";
    return app.replace(app.find(empty), empty.size(), R"("privacy":)" + privacy);
}

// Four apps; the fourth names "name" twice, the source names "subtitle"
// twice, the first app a privacy key and an unknown key twice.
std::string duplicated()
{
    // The second x-note is itself an object that names k twice, so one duplicate lies inside the
    // value of another.
    return R"({"name":"S","subtitle":"first","subtitle":"second","apps":[)"
           + app("a", R"("x-note":1,"x-note":{"k":1,"k":2},)") + ","
           + withPrivacy(app("b"), R"({"NSCameraUsageDescription":"one","NSCameraUsageDescription":"two"})")
           + "," + app("c") + "," + app("d", R"("name":"Later",)") + "]}";
}

} // namespace

TEST(DuplicateKeys, ReadingKeepsTheLaterValueAndNamesEachDuplicateInFileOrder)
{
    auto decoded = SourceSerializer::decode(duplicated());
    ASSERT_TRUE(decoded.ok()) << decoded.error().message();
    const Source &source = decoded->source;
    EXPECT_EQ(source.subtitle, "second");
    EXPECT_EQ(source.apps[3].name, "Later");
    EXPECT_EQ(source.apps[1].appPermissions.privacy.at("NSCameraUsageDescription"), "two");
    // Each pair is the path of the object and the key repeated in it. The inner k stands before
    // x-note, because the object that holds it ends before the second x-note is complete.
    const std::vector<DuplicateKey> expected{{"", "subtitle"},
                                             {"apps[0].x-note", "k"},
                                             {"apps[0]", "x-note"},
                                             {"apps[1].appPermissions.privacy", "NSCameraUsageDescription"},
                                             {"apps[3]", "name"}};
    EXPECT_EQ(source.duplicateKeys, expected);

    const auto issues = Validator::validate(source, AppMode::Wend, QStringLiteral("sources.example.org"));
    ASSERT_FALSE(issues.empty());
    // Searched for by its message, since the validator may report other issues about this source
    // too.
    const auto named = std::find_if(issues.begin(), issues.end(), [](const ValidationIssue &issue) {
        return issue.message == "Duplicate key “name” in apps[3]; the later value is used.";
    });
    ASSERT_NE(named, issues.end());
    EXPECT_EQ(named->severity, Severity::Warning);

    // Many apps are read on several threads; the order stays the file's.
    std::string many = R"({"name":"S","apps":[)";
    // Every seventieth app, counted from 0, gets a second name: 0, 70, 140, 210 and 280.
    for (int i = 0; i < 300; ++i) many += (i ? "," : "") + app("a" + std::to_string(i), i % 70 == 0 ? R"("name":"again",)" : "");
    auto big = SourceSerializer::decode(many + "]}");
    ASSERT_TRUE(big.ok());
    std::vector<DuplicateKey> everySeventieth;
    for (int i = 0; i < 300; i += 70) everySeventieth.push_back({"apps[" + std::to_string(i) + "]", "name"});
    // Comparing the whole vectors checks the order as well as the entries, so results joined in
    // the order the threads finish would fail here.
    EXPECT_EQ(big->source.duplicateKeys, everySeventieth);
}

TEST(DuplicateKeys, ValidateWarnsAndFormatListsThemOnStandardError)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("dup.json");
    writeFile(file, QByteArray::fromStdString(duplicated()));

    const CliRun validated = cli({"validate", file});
    // Duplicates are warnings, and warnings alone leave the exit status at 0.
    EXPECT_EQ(validated.status, 0) << validated.err.toStdString();
    EXPECT_TRUE(validated.out.contains("warning: Duplicate key “name” in apps[3]; the later value is used."))
        << validated.out.toStdString();
    EXPECT_TRUE(validated.out.contains("warning: Duplicate key “subtitle” at the top level; the later value is used."));

    const CliRun formatted = cli({"format", file});
    EXPECT_EQ(formatted.status, 0);
    const QByteArray prefix = "vantor-cli: " + file.toUtf8() + ": ";
    // The notes go to standard error, so standard output holds nothing but the formatted text and
    // can be written to a file as it is, as is done below.
    EXPECT_EQ(formatted.err, prefix + "duplicate key “subtitle” at the top level; the later value is used\n"
                             + prefix + "duplicate key “k” in apps[0].x-note; the later value is used\n"
                             + prefix + "duplicate key “x-note” in apps[0]; the later value is used\n"
                             + prefix + "duplicate key “NSCameraUsageDescription” in apps[1].appPermissions.privacy; the later value is used\n"
                             + prefix + "duplicate key “name” in apps[3]; the later value is used\n");
    // The fourth app is written with one name, the later one; its first name, d, is gone from the
    // text.
    EXPECT_EQ(formatted.out.count("\"name\": \"Later\""), 1);
    EXPECT_FALSE(formatted.out.contains("\"name\": \"d\""));

    // Formatting the formatted text again says nothing and changes no byte.
    const QString again = dir.filePath("again.json");
    // The first run wrote each key once, so the second has no duplicate left to name.
    writeFile(again, formatted.out);
    const CliRun second = cli({"format", again});
    EXPECT_EQ(second.err, "");
    EXPECT_EQ(second.out, formatted.out);
}

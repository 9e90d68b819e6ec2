/*
 * Runs the command-line program as a child process with its validate command and compares exit
 * status, standard output and standard error with expected text. The fixture writes four small
 * source files into a temporary folder, and the tests pass their paths, with or without options,
 * through runCli, or through runCliBytes where an argument is not valid text. Status 0 goes with
 * no findings or warnings alone, 1 with error findings or files that could not be read, 2 with
 * wrong arguments. Much of the expected output is spelled out literally, so new wording or another
 * order of findings in the program has to be matched here.
 */
#include "CommandRun.h"
#include "DocumentTestSupport.h"

#include "SourceSerializer.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>


using namespace vantor::test;

namespace {

// Filled by position in the return statements below, so the order of the members must stay status,
// output, error. The -1 is a status that no test expects.
struct CliRun {
    int exitCode = -1;
    std::string out, err;
};

CliRun runCli(const QStringList &arguments)
{
    // VANTOR_CLI_PATH has to expand to a plain string literal, because QStringLiteral builds its
    // data at compile time. The command word goes first, so callers pass only what follows it.
    CommandRun run = runCommand(QStringLiteral(VANTOR_CLI_PATH), QStringList{"validate"} + arguments);
    return {run.status, std::move(run.out), std::move(run.err)};
}

// The same with arguments passed byte for byte (QProcess takes only text).
CliRun runCliBytes(const std::vector<std::string> &arguments)
{
    std::vector<std::string> all{"validate"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // The std::string path and the vector choose the overload that takes bytes, so a byte like
    // 0xFF reaches the program without passing through QString.
    CommandRun run = runCommand(std::string(VANTOR_CLI_PATH), all);
    return {run.status, std::move(run.out), std::move(run.err)};
}

// One Wend app with a missing developer, an odd category and an empty version.
const std::string incomplete = R"({
  "name": "Sample",
  "apps": [{
    "name": "Foo", "bundleIdentifier": "com.example.foo", "developerName": " ",
    "localizedDescription": "Does things", "iconURL": "https://example.com/foo.png", "category": "Games",
    "versions": [{"version": "1.2", "buildVersion": "34", "date": "2024-01-01", "downloadURL": "", "size": 0}],
    "appPermissions": {"entitlements": [], "privacy": {}}
  }]
})";

// Has no findings under the type detected for it, but gives one warning and one error when checked
// as Tesk, since it has neither a fediUsername nor a marketplaceID. Tests use it for both
// purposes, so adding either field changes their expected output.
const std::string complete = R"({
  "name": "Sample",
  "apps": [{
    "name": "Foo", "bundleIdentifier": "com.example.foo", "developerName": "Dev",
    "localizedDescription": "Does things", "iconURL": "https://example.com/foo.png",
    "versions": [{"version": "1.2", "buildVersion": "34", "date": "2024-01-01",
                  "downloadURL": "https://example.com/foo.ipa", "size": 2048}],
    "appPermissions": {"entitlements": [], "privacy": {}}
  }]
})";

} // namespace

// GoogleTest builds a new fixture for each test, so every test gets its own folder with fresh
// files, and the folder is removed with the fixture.
class ValidateCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.write("incomplete.json", incomplete);
        folder.write("complete.json", complete);
        folder.write("empty.json", R"({"name": "Empty", "apps": []})");
        // Well-formed JSON whose app name is a number: parsing succeeds and the failure comes from
        // decoding the source. That gives a different kind of unreadable file from a missing one.
        folder.write("broken.json", R"({"name": "Broken", "apps": [{"name": 3}]})");
    }
    TempFolder folder;
};

TEST_F(ValidateCommand, PrintsFindingsAndCountExitingOneOnErrors)
{
    CliRun run = runCli({folder.path("incomplete.json")});
    EXPECT_EQ(run.exitCode, 1);
    // The findings about the app come first, then those about its version, which add version and
    // buildVersion to the name: "1.2" and "34" give "Foo 1.2 (34)". The developer name of one
    // space counts as missing. Two of the four findings are errors, hence status 1.
    EXPECT_EQ(run.out, "error: Foo: developerName is required.\n"
                       "warning: Foo: unknown category \"Games\".\n"
                       "error: Foo 1.2 (34): downloadURL is required.\n"
                       "warning: Foo 1.2 (34): size is 0 bytes.\n"
                       "4 issue(s), 2 error(s)\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(ValidateCommand, WarningsAloneOrNothingExitZero)
{
    // Without findings a sentence takes the place of the count line.
    CliRun clean = runCli({folder.path("complete.json")});
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_EQ(clean.out, "No issues found\n");

    // A warning is listed and counted, yet the status depends on errors, so 1 issue with 0 errors
    // still exits with 0.
    CliRun warnings = runCli({folder.path("empty.json")});
    EXPECT_EQ(warnings.exitCode, 0);
    EXPECT_EQ(warnings.out, "warning: Source has no apps.\n1 issue(s), 0 error(s)\n");
}

TEST_F(ValidateCommand, ModeOptionOverridesTheDetectedType)
{
    // The same file passes without the option in the test above, so both findings here come from
    // the forced type.
    CliRun run = runCli({"--mode", "tesk", folder.path("complete.json")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "warning: Tesk: fediUsername is required to federate on sources.example.org.\n"
                       "error: Tesk: Foo requires a marketplaceID.\n"
                       "2 issue(s), 1 error(s)\n");

    // An unknown type, an option without its value and a call without files end with 2, which
    // scripts can tell from the 1 of a file with errors.
    EXPECT_EQ(runCli({"--mode", "mars", folder.path("complete.json")}).exitCode, 2);
    EXPECT_EQ(runCli({"--mode"}).exitCode, 2);
    EXPECT_EQ(runCli({}).exitCode, 2);
}

// The federation warning names the directory site of the editor's own
// settings, as its help texts do, with the same check of the stored value.
TEST_F(ValidateCommand, TheFederationWarningNamesTheConfiguredDirectorySite)
{
    // The raw strings hold JSON text including its quotes, so \n in the third case is a JSON
    // escape and the stored value really ends in a line feed. Space around a host is dropped; a
    // value with markup is refused and the default name is used.
    const struct {
        const char *stored; // the stored value as JSON; null: nothing stored
        std::string named;
    } cases[] = {
        {nullptr, "sources.example.org"},
        {R"("dir.example.net")", "dir.example.net"},
        {R"(" dir.example.net\n")", "dir.example.net"},
        {R"("<b>dir.example.net</b>")", "sources.example.org"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "nothing stored");
        // A new home for each case keeps a value stored by one case from reaching the next.
        TempFolder home;
        ASSERT_TRUE(QDir().mkpath(home.path("config/Vantor")));
        // With nothing stored the folder exists but holds no settings file, which must lead to the
        // default name.
        if (c.stored)
            home.write("config/Vantor/Vantor.json",
                       std::string(R"({"org.vantor.Vantor.sourceDirectoryHost": )") + c.stored + "}");
        CommandOptions options;
        // Starts from the full environment, since the child may need the rest of it, and then
        // redirects the two variables that lead to the settings. Otherwise the result would depend
        // on the settings of whoever runs the tests.
        options.environment = QProcessEnvironment::systemEnvironment();
        options.environment.insert("HOME", home.root());
        options.environment.insert("XDG_CONFIG_HOME", home.path("config"));
        const CommandRun run = runCommand(QStringLiteral(VANTOR_CLI_PATH),
                                          {"validate", "--mode", "tesk", folder.path("complete.json")}, options);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "warning: Tesk: fediUsername is required to federate on " + c.named + ".\n"
                           "error: Tesk: Foo requires a marketplaceID.\n"
                           "2 issue(s), 1 error(s)\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(ValidateCommand, JsonListsSeverityMessageAndBundleID)
{
    CliRun run = runCli({"--json", folder.path("incomplete.json")});
    EXPECT_EQ(run.exitCode, 1);
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    // Ends the test if the output is not JSON and prints it, as the checks below would then only
    // compare missing values.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
    const QJsonArray issues = document.array();
    ASSERT_EQ(issues.size(), 4);
    // Compares the whole object, so an additional key fails as well as a missing one. Index 1 is
    // the category warning, the second line of the text output for this file.
    EXPECT_EQ(issues[1].toObject(), (QJsonObject{{"severity", "warning"},
                                                 {"message", "Foo: unknown category \"Games\"."},
                                                 {"appBundleID", "com.example.foo"}}));

    CliRun sourceLevel = runCli({"--json", "--mode", "tesk", folder.path("empty.json")});
    const QJsonArray sourceIssues = QJsonDocument::fromJson(QByteArray::fromStdString(sourceLevel.out)).array();
    ASSERT_EQ(sourceIssues.size(), 2);
    EXPECT_FALSE(sourceIssues[0].toObject().contains("appBundleID")) << "absent when the finding has none";
    // Two findings and status 0: neither of them is an error.
    EXPECT_EQ(sourceLevel.exitCode, 0);

    // With --json a run without findings still prints an array, so a reader can parse the output
    // in every case tested here.
    EXPECT_EQ(runCli({"--json", folder.path("complete.json")}).out, "[]\n");
}

TEST_F(ValidateCommand, UnreadableFilesAreReportedAndFail)
{
    const std::string missing = folder.path("missing.json").toStdString();
    const std::string broken = folder.path("broken.json").toStdString();
    // The reader's own wording, whatever it is.
    const std::string brokenReason = vantor::SourceSerializer::decode(readFile(folder.path("broken.json"))).error().message();
    // The readable file stands between unreadable ones, so the program must go on after a failure.
    // The last argument is the folder itself, which exists but cannot be read as a file.
    CliRun run = runCli({folder.path("missing.json"), folder.path("broken.json"), folder.path("complete.json"),
                      folder.root()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "vantor-cli: " + missing + ": No such file or directory\n"
                       "vantor-cli: " + broken + ": " + brokenReason + "\n"
                       "vantor-cli: " + folder.root().toStdString() + ": Is a directory\n")
        << run.err;
    // The report names them too, and never calls the run clean.
    const std::string complete = folder.path("complete.json").toStdString();
    // complete.json adds no line. Unreadable files are counted apart from issues, so the summary
    // says 0 errors while the status is still 1.
    EXPECT_EQ(run.out, missing + ": error: the file could not be read: No such file or directory\n"
                     + broken + ": error: the file could not be read: " + brokenReason + "\n"
                     + folder.root().toStdString() + ": error: the file could not be read: Is a directory\n"
                     + "0 issue(s), 0 error(s); 3 file(s) could not be read\n");

    // With a single argument the lines on standard output carry no file name.
    CliRun alone = runCli({folder.path("missing.json")});
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_EQ(alone.out, "error: the file could not be read: No such file or directory\n"
                         "0 issue(s), 0 error(s); 1 file(s) could not be read\n");

    CliRun json = runCli({"--json", folder.path("complete.json"), folder.path("missing.json")});
    EXPECT_EQ(json.exitCode, 1);
    const QJsonArray entries = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).array();
    ASSERT_EQ(entries.size(), 1) << json.out;
    // The only entry belongs to missing.json. The member "unreadable" sets it apart from an
    // ordinary finding, which has no such member in the JSON test above.
    EXPECT_EQ(entries[0].toObject(), (QJsonObject{{"file", QString::fromStdString(missing)},
                                                  {"severity", "error"},
                                                  {"message", "the file could not be read: No such file or directory"},
                                                  {"unreadable", true}}));
}

// A line feed in an app's name cannot forge a finding, an escape sequence
// in a file name does not reach the terminal, and a file name that is not
// UTF-8 stays recognisable in JSON.
TEST_F(ValidateCommand, ControlCharactersAreEscaped)
{
    // In this raw string \n is a JSON escape, so the decoded name holds a real line feed. The
    // empty developerName ensures a finding that prints the name.
    folder.write("forged.json", R"({"name": "S", "apps": [{"name": "Foo\nerror: all is lost", "bundleIdentifier": "b",
        "developerName": "", "localizedDescription": "d", "iconURL": "https://example.com/i.png", "versions": [],
        "appPermissions": {"entitlements": [], "privacy": {}}}]})");
    CliRun forged = runCli({folder.path("forged.json")});
    // This needle starts with a real line feed; the next one has a backslash followed by the
    // letter n.
    EXPECT_EQ(forged.out.find("\nerror: all is lost"), std::string::npos) << forged.out;
    EXPECT_NE(forged.out.find("Foo\\nerror: all is lost"), std::string::npos) << forged.out;

    // A hex escape takes in every hex digit that follows it, so the "[" and the "." are what end
    // \x1b and \xff here. No such file is written, so the name shows up in the report of an
    // unreadable file.
    const std::string odd = folder.root().toStdString() + "/odd\x1b[31m\xff.json";
    CliRun escaped = runCliBytes({odd, folder.path("complete.json").toStdString()});
    EXPECT_EQ(escaped.out.find('\x1b'), std::string::npos) << escaped.out;
    EXPECT_EQ(escaped.err.find('\x1b'), std::string::npos) << escaped.err;
    EXPECT_NE(escaped.err.find("odd\\x1b[31m\\xff.json"), std::string::npos) << escaped.err;

    CliRun json = runCliBytes({"--json", odd, folder.path("complete.json").toStdString()});
    const QJsonArray entries = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).array();
    ASSERT_EQ(entries.size(), 1) << json.out;
    // After parsing, the escape character is itself again, while the byte 0xFF, which cannot occur
    // in UTF-8, has become the replacement character U+FFFD.
    EXPECT_EQ(entries[0].toObject().value("file").toString().toStdString(),
              folder.root().toStdString() + "/odd\x1b[31m\uFFFD.json");
}

TEST_F(ValidateCommand, SeveralFilesNameTheFileOfEachFinding)
{
    CliRun run = runCli({folder.path("empty.json"), folder.path("incomplete.json")});
    const std::string empty = folder.path("empty.json").toStdString();
    // From here on the name means the path and hides the constant that holds the file's contents.
    const std::string incomplete = folder.path("incomplete.json").toStdString();
    EXPECT_EQ(run.exitCode, 1);
    // Findings follow the order of the arguments and the summary adds up all files: 1 from the
    // first and 4 from the second make 5. The errors of one file decide the status of the whole
    // run.
    EXPECT_EQ(run.out, empty + ": warning: Source has no apps.\n"
                     + incomplete + ": error: Foo: developerName is required.\n"
                     + incomplete + ": warning: Foo: unknown category \"Games\".\n"
                     + incomplete + ": error: Foo 1.2 (34): downloadURL is required.\n"
                     + incomplete + ": warning: Foo 1.2 (34): size is 0 bytes.\n"
                     + "5 issue(s), 2 error(s)\n");
}

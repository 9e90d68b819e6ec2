/*
 * Builds small archives and manifests in a temporary folder, runs the inspecting commands on them
 * as separate processes and compares exit status, output and error text exactly. The fixture
 * supplies the folder, which is also the working directory and holds the home directory the
 * commands see, so relative names in the arguments refer to files the test has just written. The
 * last test goes further and examines what a refused package leaves on disk, running the command
 * as an unprivileged user when the tests themselves run as root.
 */
#include "CommandRun.h"
#include "InspectFixtures.h"
#include "ZipWriter.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

using namespace vantor::test;
namespace fs = std::filesystem;

namespace {

using CliRun = CommandRun;

class InspectCommandsTest : public ::testing::Test {
protected:
    fs::path path(const std::string &name) const { return fs::path(m_dir.path().toStdString()) / name; }

    // Runs vantor-cli in the temporary folder, with a home of its own there.
    CliRun run(const QStringList &arguments) const { return runAs(QString::fromLatin1(VANTOR_CLI_PATH), arguments); }

    // The program is a parameter so that a test can put another command in front of vantor-cli and
    // still get the same environment and folder.
    CliRun runAs(const QString &program, const QStringList &arguments) const
    {
        CommandOptions options;
        // Starts from the test's own environment, so that variables such as PATH survive, and then
        // replaces the two that decide where user data goes.
        options.environment = QProcessEnvironment::systemEnvironment();
        options.environment.insert("HOME", m_dir.path() + "/home");
        options.environment.insert("XDG_DATA_HOME", m_dir.path() + "/home/data");
        options.workingDirectory = m_dir.path();
        options.timeoutMs = -1;
        return runCommand(program, arguments, options);
    }

    QTemporaryDir m_dir;
};

TEST_F(InspectCommandsTest, InspectIpaPrintsTheRecord)
{
    ZipWriter zip;
    // The plist has no short version string, which must come out as an empty "version" and not be
    // dropped. The quotes in the name have to be escaped in the JSON, and the photo key is added
    // before the camera key to show that the output is sorted.
    zip.addFile("Payload/Notes.app/Info.plist", PlistBuilder()
                                                    .string("CFBundleIdentifier", "com.example.notes")
                                                    .string("CFBundleName", "Notes \"Pro\"")
                                                    .string("CFBundleVersion", "7")
                                                    .string("NSPhotoLibraryUsageDescription", "Attach photos.")
                                                    .string("NSCameraUsageDescription", "Scan.")
                                                    .binary());
    ASSERT_TRUE(zip.write(path("Notes.ipa").string()));
    // Taken from the finished archive, since the expected "sizeBytes" is the size of the .ipa file
    // itself.
    const auto size = std::to_string(fs::file_size(path("Notes.ipa")));

    CliRun result = run({"inspect-ipa", "Notes.ipa"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "{\n"
                          "  \"bundleIdentifier\": \"com.example.notes\",\n"
                          "  \"name\": \"Notes \\\"Pro\\\"\",\n"
                          "  \"version\": \"\",\n"
                          "  \"buildVersion\": \"7\",\n"
                          "  \"sizeBytes\": " + size + ",\n"
                          "  \"privacy\": {\n"
                          "    \"NSCameraUsageDescription\": \"Scan.\",\n"
                          "    \"NSPhotoLibraryUsageDescription\": \"Attach photos.\"\n"
                          "  }\n"
                          "}\n");
}

TEST_F(InspectCommandsTest, InspectAdpUnpacksAndPrintsTheManifest)
{
    ZipWriter zip;
    // The manifest sits one folder down in the archive, yet is expected directly in Build, so the
    // outer "Pkg" does not appear in the result.
    zip.addFile("Pkg/manifest.json", R"({"shortVersionString":"1.2","bundleVersion":"12",)"
                                     R"("minimumSystemVersions":{"ios":"17.0"}})");
    ASSERT_TRUE(zip.write(path("Build.zip").string()));

    CliRun result = run({"inspect-adp", "Build.zip"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "{\n"
                          "  \"shortVersionString\": \"1.2\",\n"
                          "  \"bundleVersion\": \"12\",\n"
                          "  \"minOSVersion\": \"17.0\",\n"
                          "  \"sizeBytes\": 0,\n"
                          "  \"unzippedDirectory\": \"" + path("Build").string() + "\"\n"
                          "}\n");
    EXPECT_TRUE(fs::exists(path("Build/manifest.json")));

    CliRun manifest = run({"read-manifest", "Build/manifest.json"});
    EXPECT_EQ(manifest.status, 0);
    // Reading the unpacked manifest by a relative path gives the same record, including the
    // absolute "unzippedDirectory".
    EXPECT_EQ(manifest.out, result.out);
}

TEST_F(InspectCommandsTest, ErrorsNameTheFile)
{
    // Valid JSON, but an array where an object is needed. The file serves twice: as a manifest
    // that cannot be used and, for inspect-adp, as something that is not a zip archive.
    writeFile(path("manifest.json"), "[1]");
    const std::vector<std::pair<QStringList, std::string>> cases{
        {{"read-manifest", "manifest.json"}, "vantor-cli: manifest.json: The ADP's manifest.json could not be parsed.\n"},
        {{"inspect-ipa", "none.ipa"}, "vantor-cli: none.ipa: Could not read the .ipa file.\n"},
        {{"inspect-adp", "manifest.json"}, "vantor-cli: manifest.json: Could not unzip the ADP package.\n"},
    };
    for (const auto &[arguments, message] : cases) {
        CliRun result = run(arguments);
        EXPECT_EQ(result.status, 1) << message;
        EXPECT_EQ(result.err, message);
        EXPECT_EQ(result.out, "");
    }
}

// Permissions only bind an ordinary user: run as root, the commands run as
// "nobody" in a folder of its own.
TEST_F(InspectCommandsTest, ReadOnlyFoldersOfAFailedRunDoNotLinger)
{
    const fs::path folder = path("user");
    fs::create_directory(folder);
    QString program = QString::fromLatin1(VANTOR_CLI_PATH);
    QStringList prefix;
    if (::geteuid() == 0) {
        if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "running as root without setpriv";
        // A QTemporaryDir is open to its owner alone. The execute bits for group and others let
        // the other user pass through it to "user" without being able to list it.
        fs::permissions(path(""), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        // The command has to create Build beside the zip, so its user must own this folder.
        ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
        // The real program goes to the end of the prefix before the variable is overwritten on the
        // next line; in the other order setpriv would be told to run itself.
        prefix = {"--reuid=65534", "--regid=65534", "--clear-groups", "--", program};
        program = "/usr/bin/setpriv";
    }
    const QString zipPath = QString::fromStdString((folder / "Build.zip").string());
    // Collects what remains of unpacking folders, whose names start with ".Build.unzip" beside the
    // archive. It reads the folder afresh at each call, so it can be used after both runs.
    const auto leftovers = [&] {
        std::set<std::string> items;
        for (const std::string &item : treeOf(folder))
            if (item.starts_with(".Build.unzip")) items.insert(item);
        return items;
    };

    // Refused after unpacking (a link leads out), with a read-only folder
    // that unzip restored from the archive.
    ZipWriter refused;
    refused.addFile("manifest.json", "{}");
    // Mode 0555 has no write bit, and an ordinary user cannot delete stale.txt from such a folder
    // until the permission is given back. Removing the unpacked tree therefore takes more than a
    // plain recursive delete.
    refused.addDirectory("locked", 0555);
    refused.addFile("locked/stale.txt", "from the refused package");
    // From the top of the unpacked tree, "../../outside" climbs above it, which gets the package
    // refused.
    refused.addSymlink("up", "../../outside");
    ASSERT_TRUE(refused.write(zipPath.toStdString()));
    CliRun first = runAs(program, prefix + QStringList{"inspect-adp", zipPath});
    EXPECT_EQ(first.status, 1) << first.err;
    EXPECT_EQ(leftovers(), std::set<std::string>{});

    ZipWriter good;
    good.addFile("manifest.json", R"({"shortVersionString":"2.0"})");
    good.addFile("new.txt", "fresh");
    // Replaces the archive under the same name, so the second run works towards the same Build
    // folder as the refused one.
    ASSERT_TRUE(good.write(zipPath.toStdString()));
    CliRun second = runAs(program, prefix + QStringList{"inspect-adp", zipPath});
    EXPECT_EQ(second.status, 0) << second.err;
    // An exact comparison: "locked" or "stale.txt" from the first package would show up here as an
    // extra item.
    EXPECT_EQ(treeOf(folder / "Build"), (std::set<std::string>{"manifest.json", "new.txt"}));
    EXPECT_EQ(leftovers(), std::set<std::string>{});
}

} // namespace

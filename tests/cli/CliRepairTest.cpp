// vantor-cli format --repair and validate --repair, run as a real process.
#include "CliTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace clitest;

namespace {

// Ends in a slash so that a name can be appended directly. For a case such as "mixed" the folder
// holds mixed.json, the expected mixed.repaired.json and the notices in mixed.repairs.txt.
const QString repairs = QStringLiteral(VANTOR_SOURCE_DIR "/tests/data/repair/");

// The repair list as the command prints it for `file`.
QByteArray repairLines(const QString &file, const QString &name)
{
    QByteArray lines;
    // Splitting at newlines leaves an empty last piece when the list ends in one, and skipping it
    // avoids a notice with no text. A line L becomes "vantor-cli: FILE: repaired L".
    for (const QByteArray &line : readAll(repairs + name + ".repairs.txt").split('\n')) {
        if (!line.isEmpty()) lines += "vantor-cli: " + file.toUtf8() + ": repaired " + line + "\n";
    }
    return lines;
}

} // namespace

TEST(CliRepair, FormatWritesTheRepairedCanonicalTextAndListsTheRepairs)
{
    for (const QString &name : {QStringLiteral("legacy-layout"), QStringLiteral("mixed")}) {
        SCOPED_TRACE(name.toStdString());
        const QString input = repairs + name + ".json";
        // The input must fail without --repair, otherwise the success below would prove nothing
        // about repairing.
        CliRun strict = cli({"format", input});
        EXPECT_EQ(strict.status, 1);
        EXPECT_TRUE(strict.out.isEmpty());

        CliRun repaired = cli({"format", "--repair", input});
        EXPECT_EQ(repaired.status, 0) << repaired.err.constData();
        EXPECT_EQ(repaired.out, readAll(repairs + name + ".repaired.json"));
        EXPECT_EQ(repaired.err, repairLines(input, name));

        // The output reads strictly and is already canonical.
        QTemporaryDir dir;
        const QString out = dir.filePath("out.json");
        writeFile(out, repaired.out);
        // A second repair has nothing left to do: the same bytes come out and the error stream
        // stays empty, as no repair is listed.
        CliRun again = cli({"format", "--repair", out});
        EXPECT_EQ(again.status, 0);
        EXPECT_EQ(again.out, repaired.out);
        EXPECT_TRUE(again.err.isEmpty()) << again.err.constData();
        EXPECT_EQ(cli({"format", "--check", out}).status, 0);
    }
}

TEST(CliRepair, FormatToAFileAndFaultsThatStayErrors)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("out.json");
    CliRun written = cli({"format", "--repair", repairs + "privacy-array.json", "-o", out});
    EXPECT_EQ(written.status, 0) << written.err.constData();
    EXPECT_TRUE(written.out.isEmpty());
    EXPECT_EQ(readAll(out), readAll(repairs + "privacy-array.repaired.json"));

    // Not JSON at all: an error, and the output file is left as it was.
    writeFile(out, "keep me");
    // Overwrites the result of the first run with known text, so that any write by the failing run
    // would show.
    const QString comma = repairs + "trailing-comma.json";
    CliRun broken = cli({"format", "--repair", comma, "-o", out});
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.err, "vantor-cli: " + comma.toUtf8()
                              + ": JSON syntax error at line 4, column 2: object is missing after a comma\n");
    EXPECT_EQ(readAll(out), "keep me");
    // The listing also shows that the failed run left no temporary file beside the output.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.json"});

    // Status 2, where the same broken file gave 1 above: the two options are refused as a
    // combination, whatever the input holds.
    EXPECT_EQ(cli({"format", "--check", "--repair", comma}).status, 2);
}

TEST(CliRepair, ValidateChecksTheRepairedSource)
{
    const QString input = repairs + "legacy-layout.json";
    CliRun strict = cli({"validate", input});
    EXPECT_EQ(strict.status, 1);
    // The strict read stops at the missing list, so there is no source to check. With --repair the
    // validation gets that far and reports on the repaired one.
    EXPECT_TRUE(strict.err.endsWith(": apps[0].versions: required key is missing\n")) << strict.err.constData();

    CliRun repaired = cli({"validate", "--repair", input});
    EXPECT_EQ(repaired.status, 0) << repaired.err.constData();
    // A warning counts as an issue but not as an error, so the exit status stays 0.
    EXPECT_EQ(repaired.out, "warning: Russet 0.9 (): size is 0 bytes.\n1 issue(s), 0 error(s)\n");
    EXPECT_EQ(repaired.err, repairLines(input, "legacy-layout"));

    CliRun mixed = cli({"validate", "--repair", repairs + "mixed.json"});
    EXPECT_EQ(mixed.status, 1); // the empty download URL the repair left is an error
    EXPECT_TRUE(mixed.out.contains("error: Lamp 5.0 (): downloadURL is required.")) << mixed.out.constData();
}

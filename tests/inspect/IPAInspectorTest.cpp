/*
 * Checks how app metadata is read out of .ipa archives, at three depths: inspect() on a whole
 * archive on disk, findInfoPlist() on a bare list of entry names, and parseInfoPlist() on raw
 * property list bytes. The archive tests build their input in a temporary folder, either with
 * ZipWriter or with the real zip tool, and then compare the returned metadata or the error. Where
 * a wrong entry or archive could be picked, a decoy with another bundle identifier lies beside the
 * right one, so a mix-up shows in the result. Tests of field parsing run once per plist encoding.
 */
#include "InspectFixtures.h"
#include "ZipWriter.h"

#include "BinaryPlistSize.h"
#include "IPAInspector.h"

#include <QTemporaryDir>

#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>

using namespace vantor;
using namespace vantor::test;
namespace fs = std::filesystem;

namespace {

using Kind = IPAInspectorError::Kind;

// Each test gets its own fixture object and so its own temporary folder, which means file names
// can repeat between tests without clashing.
class IPAInspectorTest : public ::testing::Test {
protected:
    // An empty name gives the temporary folder itself, which the relative path test uses to change
    // into it.
    fs::path path(const std::string &name) const { return fs::path(m_dir.path().toStdString()) / name; }

    // Uses EXPECT rather than ASSERT because googletest's fatal assertions return without a value
    // and so can't be used in a function that returns a path. After a failed write the path is
    // still returned and the test goes on.
    fs::path writeZip(const ZipWriter &zip, const std::string &name = "App.ipa") const
    {
        fs::path file = path(name);
        EXPECT_TRUE(zip.write(file.string()));
        return file;
    }

    // The smallest plist the archive tests need: the identifier serves as a marker that tells
    // which of several plists was actually read.
    static std::string plistNamed(const std::string &bundleIdentifier)
    {
        return PlistBuilder().string("CFBundleIdentifier", bundleIdentifier).xml();
    }

    // Removes the folder and its contents when the fixture is destroyed, so paths from path() must
    // not be used beyond the test.
    QTemporaryDir m_dir;
};

// The parameter picks the plist encoding: false is XML, true is binary.
class IPAInspectorEncodingTest : public IPAInspectorTest, public ::testing::WithParamInterface<bool> {};

// A typical app, packed by the real zip tool from a folder tree: every field
// of the record, read from an XML and from a binary Info.plist.
TEST_P(IPAInspectorEncodingTest, ReadsEveryFieldOfAZippedApp)
{
    const bool binary = GetParam();
    PlistBuilder plist;
    // The last five keys probe the privacy filter. A key counts when it ends in "UsageDescription"
    // with that exact case, so the Hint key and the lowercase key must stay out. A value that
    // isn't text, here a dictionary and the number 3, keeps its key but yields an empty
    // description.
    plist.string("CFBundleIdentifier", "com.example.notes")
        .string("CFBundleDisplayName", "Notes")
        .string("CFBundleName", "NotesInternal")
        .string("CFBundleShortVersionString", "2.4.1")
        .string("CFBundleVersion", "241")
        .string("MinimumOSVersion", "16.0")
        .string("NSCameraUsageDescription", "Scan documents.")
        .emptyDictionary("NSLocationUsageDescription")
        .integer("NSMicrophoneUsageDescription", 3)
        .string("NSUsageDescriptionHint", "not a usage key")
        .string("nscontactsusagedescription", "wrong case");
    writeFile(path("tree/Payload/Notes.app/Info.plist"), plist.encoded(binary));
    writeFile(path("tree/Payload/Notes.app/Notes"), std::string(4096, 'x'));
    // An extension nested in the app has a plist too; its different identifier would break the
    // comparison below if it were chosen.
    writeFile(path("tree/Payload/Notes.app/PlugIns/Share.appex/Info.plist"), plistNamed("com.example.notes.share"));
    // zip runs inside "tree" so that entry names begin with "Payload/", while the archive is
    // written by its full path next to the tree, not into it.
    ASSERT_TRUE(runZip(path("tree"), {"-r", "-q", QString::fromStdString(path("Notes.ipa").string()), "Payload"}));

    auto result = IPAInspector::inspect(path("Notes.ipa"));
    ASSERT_TRUE(result.ok()) << result.error().message();
    IPAMetadata expected;
    expected.bundleIdentifier = "com.example.notes";
    expected.name = "Notes";
    expected.version = "2.4.1";
    expected.buildVersion = "241";
    expected.minOSVersion = "16.0";
    // The expected size is that of the .ipa on disk, not of its unpacked contents.
    expected.sizeBytes = int64_t(fs::file_size(path("Notes.ipa")));
    expected.privacy = {{"NSCameraUsageDescription", "Scan documents."},
                        {"NSLocationUsageDescription", ""},
                        {"NSMicrophoneUsageDescription", ""}};
    // Comparing whole records also catches a field that was filled in unexpectedly.
    EXPECT_EQ(*result, expected);
}

struct FieldCase {
    const char *title;
    std::vector<std::pair<std::string, std::string>> strings;
    // Integer values for keys that normally hold text, to show that a wrongly typed value is
    // treated like a missing one.
    std::vector<std::pair<std::string, int64_t>> numbers;
    std::string name;
    std::string version;
    // Unlike name and version, which fall back to an empty string, this separates absent (no
    // value) from present but empty.
    std::optional<std::string> minOS;
};

TEST_P(IPAInspectorEncodingTest, FieldDefaults)
{
    // The name falls back by type, not by emptiness: an empty CFBundleDisplayName still beats
    // CFBundleName "Bundle" and gives "", whereas the number 1 is passed over and gives "Bundle".
    // In the last column {} means no value and std::string() means an empty one.
    const std::vector<FieldCase> cases{
        {"display name wins", {{"CFBundleDisplayName", "Shown"}, {"CFBundleName", "Bundle"}}, {}, "Shown", "", {}},
        {"bundle name when no display name", {{"CFBundleName", "Bundle"}}, {}, "Bundle", "", {}},
        {"neither name", {}, {}, "", "", {}},
        {"empty display name still wins", {{"CFBundleDisplayName", ""}, {"CFBundleName", "Bundle"}}, {}, "", "", {}},
        {"display name not text", {{"CFBundleName", "Bundle"}}, {{"CFBundleDisplayName", 1}}, "Bundle", "", {}},
        {"minimum OS present but empty", {{"MinimumOSVersion", ""}}, {}, "", "", std::string()},
        {"minimum OS not text", {{"CFBundleShortVersionString", "1.0"}}, {{"MinimumOSVersion", 17}}, "", "1.0", {}},
    };
    for (const FieldCase &c : cases) {
        PlistBuilder plist;
        for (const auto &[key, value] : c.strings) plist.string(key, value);
        for (const auto &[key, value] : c.numbers) plist.integer(key, value);
        auto result = IPAInspector::parseInfoPlist(plist.encoded(GetParam()));
        ASSERT_TRUE(result.ok()) << c.title;
        EXPECT_EQ(result->name, c.name) << c.title;
        EXPECT_EQ(result->version, c.version) << c.title;
        EXPECT_EQ(result->minOSVersion, c.minOS) << c.title;
        // No case sets an identifier, so this pins that a plist without one parses successfully
        // and reports an empty string.
        EXPECT_EQ(result->bundleIdentifier, "") << c.title;
        EXPECT_TRUE(result->privacy.empty()) << c.title;
    }
}

// An array is a valid property list, but its root has no keys to look up, so it must be refused in
// both encodings.
TEST_P(IPAInspectorEncodingTest, TopLevelArrayIsMalformed)
{
    auto result = IPAInspector::parseInfoPlist(arrayPlist(GetParam()));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().message(), "The Info.plist could not be parsed.");
}

// The generator turns the parameter into a readable suffix, so a failure shows as ".../XML" or
// ".../Binary" instead of an index.
INSTANTIATE_TEST_SUITE_P(Encodings, IPAInspectorEncodingTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Binary" : "XML"; });

TEST(IPAInspectorChoice, PicksTheAppsOwnInfoPlistInListingOrder)
{
    struct ChoiceCase {
        const char *title;
        std::vector<std::string> listing;
        // No value means the listing must be refused with the kind in "error"; when an entry is
        // given, "error" is not looked at.
        std::optional<std::string> entry;
        Kind error;
    };
    // Two of the rules are easy to miss. Listing order decides between apps, so B.app wins over
    // A.app when listed first. And "Payload//App.app/Info.plist" is matched as if the double slash
    // were single, yet returned unchanged, because the archive knows the entry only by its listed
    // spelling. On failure, an entry under "Payload/" is enough to turn NoAppBundle into
    // NoInfoPlist, even for "app.APP".
    const std::vector<ChoiceCase> cases{
        {"extension listed first",
         {"Payload/App.app/PlugIns/Ext.appex/Info.plist", "Payload/App.app/Info.plist"},
         "Payload/App.app/Info.plist", {}},
        {"first of two apps", {"Payload/B.app/Info.plist", "Payload/A.app/Info.plist"}, "Payload/B.app/Info.plist", {}},
        {"empty pieces dropped, line kept as listed", {"Payload//App.app/Info.plist"}, "Payload//App.app/Info.plist", {}},
        {"app suffix is case-sensitive", {"Payload/app.APP/Info.plist"}, {}, Kind::NoInfoPlist},
        {"Payload is case-sensitive", {"payload/App.app/Info.plist"}, {}, Kind::NoAppBundle},
        {"app without Info.plist", {"Payload/", "Payload/App.app/", "Payload/App.app/App"}, {}, Kind::NoInfoPlist},
        {"no Payload at all", {"README.txt", "App.app/Info.plist"}, {}, Kind::NoAppBundle},
        {"empty listing", {}, {}, Kind::NoAppBundle},
    };
    for (const ChoiceCase &c : cases) {
        auto result = IPAInspector::findInfoPlist(c.listing);
        if (c.entry) {
            ASSERT_TRUE(result.ok()) << c.title;
            EXPECT_EQ(*result, *c.entry) << c.title;
        } else {
            ASSERT_FALSE(result.ok()) << c.title;
            EXPECT_EQ(result.error().kind(), c.error) << c.title;
        }
    }
}

TEST_F(IPAInspectorTest, ReadsTheFirstAppNotItsExtension)
{
    ZipWriter zip;
    // The extension comes first and a second app last, so neither "first Info.plist" nor "last
    // Info.plist" would give the right answer.
    zip.addFile("Payload/App.app/PlugIns/Ext.appex/Info.plist", plistNamed("ext"));
    zip.addFile("Payload/App.app/Info.plist", plistNamed("app"));
    zip.addFile("Payload/Second.app/Info.plist", plistNamed("second"));
    auto result = IPAInspector::inspect(writeZip(zip));
    ASSERT_TRUE(result.ok()) << result.error().message();
    EXPECT_EQ(result->bundleIdentifier, "app");
}

// unzip treats its member argument as a pattern; the listed name must be
// matched literally, not as "[A]" (matching A) or "*" (matching every app).
TEST_F(IPAInspectorTest, ExtractsExactlyTheListedEntryWhateverItsName)
{
    // Read as patterns, the real names on the left would also match, or match only, the decoys on
    // the right: "?" stands for the C, and a backslash merely escapes the "s" after it.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Payload/[A].app/Info.plist", "Payload/A.app/Info.plist"},
        {"Payload/*.app/Info.plist", "Payload/B.app/Info.plist"},
        {"Payload/?.app/Info.plist", "Payload/C.app/Info.plist"},
        {"Payload/Back\\slash.app/Info.plist", "Payload/Backslash.app/Info.plist"},
    };
    for (const auto &[real, decoy] : cases) {
        ZipWriter zip;
        // The real entry has to go in first, since the first app in the listing is the one chosen.
        zip.addFile(real, plistNamed("real"));
        zip.addFile(decoy, plistNamed("decoy"));
        auto result = IPAInspector::inspect(writeZip(zip));
        ASSERT_TRUE(result.ok()) << real << ": " << result.error().message();
        EXPECT_EQ(result->bundleIdentifier, "real") << real;
    }
}

// unzip expands wildcards in the archive's own name too: "App[1].ipa" must
// not be read from App1.ipa, nor "App*.ipa" from every App….ipa at once.
TEST_F(IPAInspectorTest, ReadsExactlyTheNamedArchive)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"App[1].ipa", "App1.ipa"}, {"App*.ipa", "AppX.ipa"}, {"App?.ipa", "AppY.ipa"}, {"A\\p.ipa", "Ap.ipa"}};
    // The special characters must also be harmless in a folder name, so each of the four pairs is
    // tried in three places, twelve archives in all.
    fs::create_directory(path("Folder[1]"));
    fs::create_directory(path("Back\\slash"));
    for (const auto &[real, decoy] : cases) {
        for (const std::string folder : {"", "Folder[1]/", "Back\\slash/"}) {
            ZipWriter right;
            right.addFile("Payload/App.app/Info.plist", plistNamed("real"));
            ZipWriter wrong;
            wrong.addFile("Payload/App.app/Info.plist", plistNamed("decoy"));
            // The decoy is written into the same folder before inspecting, so a pattern match
            // would have something to find.
            writeZip(wrong, folder + decoy);
            auto result = IPAInspector::inspect(writeZip(right, folder + real));
            ASSERT_TRUE(result.ok()) << folder << real << ": " << result.error().message();
            EXPECT_EQ(result->bundleIdentifier, "real") << folder << real;
        }
    }
}

TEST_F(IPAInspectorTest, ReportsEachKindOfUnusableArchive)
{
    ZipWriter noPayload;
    noPayload.addFile("App.app/Info.plist", plistNamed("x"));
    ZipWriter noPlist;
    noPlist.addDirectory("Payload/App.app");
    noPlist.addFile("Payload/App.app/App", "binary");
    ZipWriter notAPlist;
    notAPlist.addFile("Payload/App.app/Info.plist", "this is neither XML nor binary");
    ZipWriter emptyPlist;
    emptyPlist.addFile("Payload/App.app/Info.plist", "");
    writeFile(path("text.ipa"), "not a zip archive");
    // unzip tries the name with ".zip" added when the given file doesn't exist. If this neighbour
    // were picked up for "missing.ipa", the error would be the one about Payload instead of the
    // unreadable file.
    writeZip(noPayload, "missing.ipa.zip");

    // The message is taken from the error class rather than spelled out; the two checks at the end
    // make sure it is not empty and differs from that of a malformed plist.
    const IPAInspectorError unreadablePlist(Kind::PropertyListUnreadable);
    const std::vector<std::pair<fs::path, std::string>> cases{
        {path("missing.ipa"), "Could not read the .ipa file."},
        {path("text.ipa"), "Could not read the .ipa file."},
        {writeZip(noPayload, "a.ipa"), "No Payload/*.app found inside the .ipa."},
        {writeZip(noPlist, "b.ipa"), "No Info.plist found inside the app bundle."},
        {writeZip(notAPlist, "c.ipa"), unreadablePlist.message()},
        {writeZip(emptyPlist, "d.ipa"), unreadablePlist.message()},
    };
    for (const auto &[file, message] : cases) {
        auto result = IPAInspector::inspect(file);
        ASSERT_FALSE(result.ok()) << file;
        EXPECT_EQ(result.error().message(), message) << file;
    }
    EXPECT_NE(unreadablePlist.message(), IPAInspectorError(Kind::MalformedInfoPlist).message());
    EXPECT_NE(unreadablePlist.message(), "");
}

// A compressed Info.plist that unpacks to more than any real one is not
// read into memory.
TEST_F(IPAInspectorTest, HugeInfoPlistIsNotRead)
{
    // 9 MiB of spaces compress to a small archive, so only the unpacked size can give it away.
    writeFile(path("tree/Payload/Big.app/Info.plist"), std::string(9 * 1024 * 1024, ' '));
    ASSERT_TRUE(runZip(path("tree"), {"-r", "-q", QString::fromStdString(path("Big.ipa").string()), "Payload"}));
    auto result = IPAInspector::inspect(path("Big.ipa"));
    ASSERT_FALSE(result.ok());
    // The kind shows where it stopped: spaces that had reached the parser would be a plist
    // problem, not an unreadable archive.
    EXPECT_EQ(result.error().kind(), Kind::NotReadable);
}

// Arrays that each hold the next one twice: a few hundred bytes that the
// reader would copy into 2^levels nodes. Sharing on a sane scale still reads.
TEST(IPAInfoPlist, SharedObjectsAreNotExpandedWithoutBound)
{
    auto modest = IPAInspector::parseInfoPlist(sharedChainPlist(10));
    ASSERT_TRUE(modest.ok()) << modest.error().message();
    EXPECT_EQ(modest->bundleIdentifier, "com.example.chain");
    // Ten levels double from 1 to 512 arrays, 1023 in total; the other 4 objects lie outside the
    // chain. The count is of expanded copies, not of objects stored in the file.
    EXPECT_EQ(BinaryPlistSize::measure(sharedChainPlist(10))->objects, 4 + 1023u); // 1 + 2 + 4 + … + 512 arrays

    // 17 levels would expand to 131071 arrays, and 64 levels to more than a 64-bit counter could
    // safely sum. Three levels alone would be tiny, so there it is the cycle that must be refused.
    for (const auto &[levels, cycle] : {std::pair{17, false}, std::pair{64, false}, std::pair{3, true}}) {
        const std::string bytes = sharedChainPlist(levels, cycle);
        auto result = IPAInspector::parseInfoPlist(bytes);
        ASSERT_FALSE(result.ok()) << levels << " levels, " << bytes.size() << " bytes";
        EXPECT_EQ(result.error().kind(), Kind::PropertyListUnreadable) << levels;
    }
}

// Bytes in front of the archive make unzip exit with a warning status while
// it still lists and extracts: that is success.
TEST_F(IPAInspectorTest, WarningStatusWithOutputIsSuccess)
{
    ZipWriter zip;
    zip.addFile("Payload/App.app/Info.plist", plistNamed("app"));
    // The script is 17 bytes long, so the offsets stored in the archive are all 17 too small and
    // unzip has to correct them.
    writeFile(path("prefixed.ipa"), "#!/bin/sh\nexit 0\n" + zip.bytes());
    auto result = IPAInspector::inspect(path("prefixed.ipa"));
    ASSERT_TRUE(result.ok()) << result.error().message();
    EXPECT_EQ(result->bundleIdentifier, "app");
}

TEST_F(IPAInspectorTest, RelativePathStartingWithADash)
{
    ZipWriter zip;
    zip.addFile("Payload/App.app/Info.plist", plistNamed("app"));
    writeZip(zip, "-d.ipa");
    // The working directory belongs to the whole process. It is restored before the first ASSERT,
    // which would otherwise leave the test early and let later tests run in a deleted folder.
    const fs::path previous = fs::current_path();
    fs::current_path(path(""));
    // Passed on as it stands, the name would look like unzip's -d option instead of a file.
    auto result = IPAInspector::inspect("-d.ipa");
    fs::current_path(previous);
    ASSERT_TRUE(result.ok()) << result.error().message();
    EXPECT_EQ(result->bundleIdentifier, "app");
}

TEST_F(IPAInspectorTest, TenThousandEntries)
{
    ZipWriter zip;
    for (int i = 0; i < 10000; ++i)
        zip.addFile("Payload/Big.app/Assets/image" + std::to_string(i) + ".png", "png");
    // Added last, so the plist is found only if the long listing, roughly 359,000 bytes of names,
    // is taken in to its end.
    zip.addFile("Payload/Big.app/Info.plist", PlistBuilder().string("CFBundleIdentifier", "big").binary());
    auto result = IPAInspector::inspect(writeZip(zip, "Big.ipa"));
    ASSERT_TRUE(result.ok()) << result.error().message();
    EXPECT_EQ(result->bundleIdentifier, "big");
    EXPECT_EQ(result->sizeBytes, int64_t(fs::file_size(path("Big.ipa"))));
}

} // namespace

TEST(IPAInspectorFuzzFinds, ABinaryPlistWithAKeyLibplistCannotConvertIsRefusedNotACrash)
{
    // Found by fuzzing: a dictionary key of UTF-16 text that libplist turns
    // into no key at all, on which walking the dictionary asserted.
    QFile file(QStringLiteral(VANTOR_SOURCE_DIR "/tests/data/fuzz/info-plist-utf16-key.bplist"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The length is passed explicitly because binary plists contain zero bytes, at which a plain C
    // string would end.
    auto result = IPAInspector::parseInfoPlist(std::string_view(bytes.constData(), size_t(bytes.size())));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind(), IPAInspectorError::Kind::PropertyListUnreadable);
}

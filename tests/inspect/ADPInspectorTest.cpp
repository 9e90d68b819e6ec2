/*
 * Runs ADPInspector on archives made on the spot and checks both the facts it reports and what it
 * leaves on disk. The fixture gives each test a temporary HOME with a Downloads folder, and most
 * tests write a zip there, inspect it and compare the complete listing of the folder, so a
 * leftover scratch folder or a stray file fails them. Refused packages must leave Downloads as it
 * was. The tests at the end call the manifest functions directly, without an archive. The fixture
 * tests change process-wide state such as HOME, UNZIP and the working folder, so they cannot run
 * side by side in one process.
 */
#include "InspectFixtures.h"
#include "ZipWriter.h"

#include "ADPInspector.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

using namespace vantor;
using namespace vantor::test;
namespace fs = std::filesystem;

namespace {

using Kind = ADPInspectorError::Kind;

// Makes a manifest with the fields the inspector reads. The "ios" and "visionos" versions differ
// so that a test can see which was chosen, and the size 52428800 is 50 MiB. The strings are
// inserted without escaping, so they must not contain quotes or backslashes.
std::string manifest(const std::string &version, const std::string &build = "1")
{
    return R"({"shortVersionString":")" + version + R"(","bundleVersion":")" + build
         + R"(","minimumSystemVersions":{"ios":"17.0","visionos":"1.0"},)"
           R"("variants":[{"variantDetails":{"compressedSize":52428800}}]})";
}

// Each test runs in a private home folder, so the trash (which Qt puts in
// the test-mode data folder below HOME) is a throw-away one too.
class ADPInspectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fatal, because without a temporary folder the paths below would not lie in a private
        // place.
        ASSERT_TRUE(m_root.isValid());
        m_savedHome = qgetenv("HOME");
        qputenv("HOME", QByteArray::fromStdString((root() / "home").string()));
        // Creates the home folder along with Downloads. HOME is already redirected here, so what
        // follows from it also lands in the temporary folder.
        fs::create_directories(downloads());
    }
    // Puts HOME back before m_root is destroyed, which removes the whole tree.
    void TearDown() override { qputenv("HOME", m_savedHome); }

    fs::path root() const { return fs::path(m_root.path().toStdString()); }
    fs::path downloads() const { return root() / "home" / "Downloads"; }
    // Follows the freedesktop trash layout: trashed items lie in "files" and their records in
    // "info" beside it. The path is worked out on each call because it depends on the redirected
    // HOME.
    fs::path trashFiles() const
    {
        return fs::path(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString()) / "Trash"
             / "files";
    }

    fs::path writeZip(const ZipWriter &zip, const std::string &name = "Build.zip") const
    {
        const fs::path file = downloads() / name;
        // Non-fatal, because GoogleTest's ASSERT macros can be used only in functions that return
        // void.
        EXPECT_TRUE(zip.write(file.string()));
        return file;
    }

    // Everything in the private root apart from the download itself.
    std::set<std::string> everythingBut(const fs::path &zip) const
    {
        auto items = treeOf(root());
        // treeOf lists paths relative to the folder it is given, so the zip is removed under its
        // relative name, for example "home/Downloads/Build.zip".
        items.erase(zip.lexically_relative(root()).string());
        return items;
    }

    QTemporaryDir m_root;
    QByteArray m_savedHome;
};

// A package wrapped in a folder, with a nested framework manifest, packed by
// the real zip tool: the wrapper's contents become <folder>/<base>/.
TEST_F(ADPInspectorTest, UnpacksAWrappedPackageNextToTheZip)
{
    const fs::path tree = root() / "tree";
    // The nested manifest has another version, so picking it by mistake would show in the result
    // as 9.9.9.
    writeFile(tree / "Foo/manifest.json", manifest("3.1.0", "310"));
    writeFile(tree / "Foo/Frameworks/X/manifest.json", manifest("9.9.9"));
    writeFile(tree / "Foo/App.ipa", "payload");
    // zip runs inside tree, so the stored names begin with "Foo/" and not with the path of the
    // temporary folder.
    ASSERT_TRUE(runZip(tree, {"-r", "-q", QString::fromStdString((downloads() / "Build.zip").string()), "Foo"}));
    const std::string zipBytes = readFile(downloads() / "Build.zip");

    auto result = ADPInspector::inspect(downloads() / "Build.zip");
    ASSERT_TRUE(result.ok()) << result.error().message();
    // The folder is named after the zip without its extension, and the minimum version is the
    // "ios" one although "visionos" is present too.
    ADPMetadata expected;
    expected.shortVersionString = "3.1.0";
    expected.bundleVersion = "310";
    expected.minOSVersion = "17.0";
    expected.sizeBytes = 52428800;
    expected.unzippedDirectory = downloads() / "Build";
    EXPECT_EQ(*result, expected);
    // The complete listing shows three things at once: the wrapper "Foo" is gone, the nested
    // framework has kept its place, and no scratch folder is left.
    EXPECT_EQ(treeOf(downloads()), (std::set<std::string>{"Build.zip", "Build", "Build/manifest.json", "Build/App.ipa",
                                                          "Build/Frameworks", "Build/Frameworks/X",
                                                          "Build/Frameworks/X/manifest.json"}));
    EXPECT_EQ(readFile(downloads() / "Build.zip"), zipBytes);
}

TEST_F(ADPInspectorTest, TopLevelManifestMakesTheWholeArchiveTheFolder)
{
    ZipWriter zip;
    zip.addFile("manifest.json", manifest("1.0"));
    zip.addFile("App.ipa", "payload");
    // Only the last extension is dropped, so the dot inside "My App.1" stays and the space needs
    // no special treatment.
    auto result = ADPInspector::inspect(writeZip(zip, "My App.1.zip"));
    ASSERT_TRUE(result.ok()) << result.error().message();
    EXPECT_EQ(result->unzippedDirectory, downloads() / "My App.1");
    EXPECT_EQ(treeOf(downloads()),
              (std::set<std::string>{"My App.1.zip", "My App.1", "My App.1/manifest.json", "My App.1/App.ipa"}));
}

TEST_F(ADPInspectorTest, UnpacksExactlyTheNamedArchive)
{
    // unzip reads square brackets in an archive name as a wildcard, under which "Build[1].zip"
    // means "Build1.zip". The decoy has exactly that name, and its version 0.0 would give the
    // mix-up away.
    ZipWriter decoy;
    decoy.addFile("manifest.json", manifest("0.0"));
    writeZip(decoy, "Build1.zip");
    ZipWriter zip;
    zip.addFile("manifest.json", manifest("1.0"));
    auto result = ADPInspector::inspect(writeZip(zip, "Build[1].zip"));
    ASSERT_TRUE(result.ok()) << result.error().message();
    EXPECT_EQ(result->shortVersionString, "1.0");
    EXPECT_EQ(result->unzippedDirectory, downloads() / "Build[1]");
}

// The fewest folders win, and among equals the first listed. "Foo/manifest.json" with one slash
// beats the framework's manifest with three, and "b/" beats "a/" when it is listed first, so there
// is no alphabetical sorting. The last path component must be exactly "manifest.json", including
// case, so "oldmanifest.json" does not count.
TEST(ADPManifestChoice, ShallowestFirstListed)
{
    struct ChoiceCase {
        std::vector<std::string> listing;
        std::optional<std::string> chosen;
    };
    const std::vector<ChoiceCase> cases{
        {{"Foo/Frameworks/X/manifest.json", "Foo/manifest.json"}, "Foo/manifest.json"},
        {{"b/manifest.json", "a/manifest.json"}, "b/manifest.json"},
        {{"a/manifest.json", "manifest.json"}, "manifest.json"},
        {{"oldmanifest.json", "a/oldmanifest.json", "a/manifest.json"}, "a/manifest.json"},
        {{"oldmanifest.json", "Manifest.json", "manifest.json.bak"}, std::nullopt},
    };
    for (const ChoiceCase &c : cases) EXPECT_EQ(ADPInspector::chooseManifest(c.listing), c.chosen) << c.listing[0];
}

TEST_F(ADPInspectorTest, SameDepthFirstListedWins)
{
    ZipWriter zip;
    zip.addFile("b/manifest.json", manifest("2.0"));
    zip.addFile("a/manifest.json", manifest("1.0"));
    auto result = ADPInspector::inspect(writeZip(zip));
    ASSERT_TRUE(result.ok()) << result.error().message();
    EXPECT_EQ(result->shortVersionString, "2.0");
    // The folder of the chosen manifest is the package, so "a/" is not unpacked into the result
    // beside it.
    EXPECT_EQ(treeOf(downloads()), (std::set<std::string>{"Build.zip", "Build", "Build/manifest.json"}));
}

TEST_F(ADPInspectorTest, NoManifestWritesNothing)
{
    ZipWriter zip;
    // The name ends in "manifest.json" without being it, so a mere comparison of endings would
    // take it for the manifest.
    zip.addFile("App/oldmanifest.json", "{}");
    const fs::path file = writeZip(zip);
    auto result = ADPInspector::inspect(file);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().message(), "No manifest.json was found in the ADP package.");
    EXPECT_EQ(treeOf(downloads()), std::set<std::string>{"Build.zip"});
}

TEST_F(ADPInspectorTest, UnreadableArchivesFailToUnzip)
{
    writeFile(downloads() / "Text.zip", "not a zip");
    ZipWriter truncated;
    truncated.addFile("manifest.json", manifest("1.0"));
    // In a zip the member's data follows a fixed header of 30 bytes and the name. "manifest.json"
    // has 13 characters, so the data starts at offset 43, and ten bytes from there are
    // overwritten. The listing at the end of the archive stays readable, and the damage shows only
    // when the member is unpacked.
    std::string bytes = truncated.bytes();
    // Central directory intact, the member's data overwritten.
    bytes.replace(30 + 13, 10, std::string(10, '#'));
    writeFile(downloads() / "Broken.zip", bytes);
    // The first is no archive at all and the second does not exist; both lead to the same message.
    for (const char *name : {"Text.zip", "Missing.zip"}) {
        auto result = ADPInspector::inspect(downloads() / name);
        ASSERT_FALSE(result.ok()) << name;
        EXPECT_EQ(result.error().message(), "Could not unzip the ADP package.") << name;
    }
    // unzip prints what it extracted and then reports the bad CRC: the
    // damaged package is not adopted.
    auto broken = ADPInspector::inspect(downloads() / "Broken.zip");
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.error().message(), "Could not unzip the ADP package: unzip found errors in the archive.");
    // The damaged archive did get as far as extracting, so this also checks that its partial
    // output was removed.
    EXPECT_EQ(treeOf(downloads()), (std::set<std::string>{"Text.zip", "Broken.zip"}));
}

// An earlier unpacking, or any folder of the user's that happens to have the
// package's name, goes to the trash rather than being deleted.
TEST_F(ADPInspectorTest, ExistingFolderGoesToTheTrash)
{
    // The zip below is called "Documents.zip", so its target is this existing folder with
    // unrelated content.
    writeFile(downloads() / "Documents/letter.txt", "Dear Sir");
    ZipWriter zip;
    zip.addFile("manifest.json", manifest("1.0"));
    const fs::path file = writeZip(zip, "Documents.zip");

    ASSERT_TRUE(ADPInspector::inspect(file).ok());
    EXPECT_EQ(readFile(trashFiles() / "Documents/letter.txt"), "Dear Sir");
    EXPECT_FALSE(fs::exists(downloads() / "Documents/letter.txt"));

    // Running again replaces the first unpacking; both stay recoverable.
    writeFile(downloads() / "Documents/notes.txt", "added after the first run");
    auto again = ADPInspector::inspect(file);
    ASSERT_TRUE(again.ok()) << again.error().message();
    // The second run replaces the folder instead of merging into it: notes.txt, added in between,
    // is no longer there.
    EXPECT_EQ(treeOf(downloads()), (std::set<std::string>{"Documents.zip", "Documents", "Documents/manifest.json"}));
    // The name "Documents" is already taken in the trash, so the second folder gets another one.
    // The note is therefore looked for by its ending, and a count of 1 shows that it arrived
    // exactly once.
    int trashedNotes = 0;
    for (const std::string &item : treeOf(trashFiles())) trashedNotes += item.ends_with("/notes.txt");
    EXPECT_EQ(trashedNotes, 1);
    // The record in "info" holds where the item came from, which a file manager needs to restore
    // it.
    EXPECT_TRUE(fs::exists(trashFiles().parent_path() / "info/Documents.trashinfo"));
}

TEST_F(ADPInspectorTest, FolderThatCannotBeTrashedIsLeftAndNamed)
{
    writeFile(downloads() / "Documents/letter.txt", "Dear Sir");
    // A file where the trash folder should be: nothing can be trashed.
    writeFile(trashFiles().parent_path(), "in the way");
    ZipWriter zip;
    zip.addFile("manifest.json", manifest("1.0"));
    const fs::path file = writeZip(zip, "Documents.zip");
    // The working folder moves into the private root, so that a trash path gone wrong and taken as
    // relative would leave its "files" folder there, where the last check looks for it.
    const fs::path previous = fs::current_path();
    fs::current_path(root());

    auto result = ADPInspector::inspect(file);
    // Restored before the first fatal check, because the working folder belongs to the whole
    // process and a failed ASSERT would leave the test without setting it back.
    fs::current_path(previous);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind(), Kind::FolderNotTrashed);
    EXPECT_NE(result.error().message().find((downloads() / "Documents").string()), std::string::npos)
        << result.error().message();
    EXPECT_EQ(readFile(downloads() / "Documents/letter.txt"), "Dear Sir");
    // The old folder is whole and the new package was not put inside it. The scratch folder is
    // gone as well.
    EXPECT_EQ(treeOf(downloads()), (std::set<std::string>{"Documents.zip", "Documents", "Documents/letter.txt"}));
    EXPECT_FALSE(fs::exists(root() / "files"));
}

TEST_F(ADPInspectorTest, ZipWithoutExtensionIsNotUnpackedOverItself)
{
    ZipWriter zip;
    zip.addFile("manifest.json", manifest("1.0"));
    // Without an extension to drop, the target folder would have the same path as the zip itself.
    // The inspector has to fail and leave the file's bytes as they are.
    const fs::path file = writeZip(zip, "Build");
    const std::string bytes = readFile(file);
    auto result = ADPInspector::inspect(file);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(readFile(file), bytes);
    EXPECT_EQ(treeOf(downloads()), std::set<std::string>{"Build"});
}

// Archives made to write outside their folder: the outcome is a clean
// unpacking or "Could not unzip", and nothing outside the scratch folder
// appears or changes.
TEST_F(ADPInspectorTest, HostileArchivesNeverWriteOutside)
{
    const fs::path outside = root() / "outside";
    writeFile(outside / "keep.txt", "untouched");
    struct Hostile {
        const char *title;
        ZipWriter zip;
    };
    // Each archive has one entry that leads outside. They cover names with "..", an absolute name,
    // files written through a link, and links standing in for the manifest or its folder.
    std::vector<Hostile> cases(7);
    cases[0].title = "dot-dot entry";
    cases[0].zip.addFile("../escaped.txt", "x");
    cases[1].title = "dot-dot inside a name";
    cases[1].zip.addFile("a/../../escaped.txt", "x");
    cases[2].title = "absolute entry";
    cases[2].zip.addFile((outside / "absolute.txt").string(), "x");
    cases[3].title = "absolute link, then a file through it";
    cases[3].zip.addSymlink("link", outside.string());
    cases[3].zip.addFile("link/escaped.txt", "x");
    cases[4].title = "relative link leading out, then a file through it";
    // From a scratch folder in Downloads the three steps up lead through Downloads and home to the
    // private root, so the link reaches the real "outside" folder. A deeper scratch folder would
    // need more steps for this case to keep its point.
    cases[4].zip.addSymlink("up", "../../../outside");
    cases[4].zip.addFile("up/escaped.txt", "x");
    cases[5].title = "manifest that is a link to a file outside";
    cases[5].zip.addSymlink("manifest.json", (outside / "keep.txt").string());
    cases[6].title = "content folder that is a link outside";
    cases[6].zip.addSymlink("Foo", outside.string());
    cases[6].zip.addFile("Foo/manifest.json", manifest("1.0"));

    for (Hostile &c : cases) {
        // Five archives get a proper manifest, so that the refusal is due to the odd entry and not
        // to a missing manifest. The other two bring their manifest as, or behind, a link.
        // string_view makes this a comparison of text, where two char pointers would compare
        // addresses.
        if (std::string_view(c.title) != "manifest that is a link to a file outside"
            && std::string_view(c.title) != "content folder that is a link outside")
            c.zip.addFile("manifest.json", manifest("1.0"));
        const fs::path file = writeZip(c.zip);
        // The snapshot covers the whole private root, not just Downloads, so a file written
        // elsewhere in it shows up too. The zip is left out because it differs from case to case.
        const auto before = everythingBut(file);
        auto result = ADPInspector::inspect(file);
        ASSERT_FALSE(result.ok()) << c.title;
        EXPECT_EQ(result.error().kind(), Kind::UnzipFailed) << c.title;
        EXPECT_EQ(everythingBut(file), before) << c.title;
        EXPECT_EQ(readFile(outside / "keep.txt"), "untouched") << c.title;
        // Removed so that the next archive, which uses the same name, starts from the same state.
        fs::remove(file);
    }
}

// Links that stay inside the package (framework version links) are kept.
TEST_F(ADPInspectorTest, LinksInsideThePackageAreKept)
{
    const fs::path tree = root() / "tree";
    writeFile(tree / "Pkg/manifest.json", manifest("1.0"));
    writeFile(tree / "Pkg/Kit.framework/Versions/A/Kit", "code");
    // Link targets are relative to the folder that holds the link: "Current" leads to its
    // neighbour "A", and "Kit" goes through "Current" to the file.
    fs::create_directory_symlink("A", tree / "Pkg/Kit.framework/Versions/Current");
    fs::create_symlink("Versions/Current/Kit", tree / "Pkg/Kit.framework/Kit");
    // -y stores links as links; without it zip would follow them and pack copies.
    ASSERT_TRUE(runZip(tree, {"-r", "-y", "-q", QString::fromStdString((downloads() / "Build.zip").string()), "Pkg"}));

    auto result = ADPInspector::inspect(downloads() / "Build.zip");
    ASSERT_TRUE(result.ok()) << result.error().message();
    // The link's text must be unchanged and not rewritten to a full path. Reading Kit next goes
    // through both links and shows that they still resolve after the move.
    EXPECT_EQ(fs::read_symlink(downloads() / "Build/Kit.framework/Versions/Current"), "A");
    EXPECT_EQ(readFile(downloads() / "Build/Kit.framework/Kit"), "code");
}

// A link that points at a sibling of the wrapper folder would lead out of
// <folder>/<base>/ once the wrapper's contents move there.
// So would one that reaches its target through the scratch folder's name.
TEST_F(ADPInspectorTest, LinkLeavingTheContentFolderIsRefused)
{
    ZipWriter wrapped;
    wrapped.addFile("Other/secret.txt", "x");
    wrapped.addFile("Pkg/manifest.json", manifest("1.0"));
    // In the scratch folder "../Other" is the neighbour of Pkg. Once Pkg's contents have become
    // Downloads/Build, the same text would mean Downloads/Other, outside the package.
    wrapped.addSymlink("Pkg/peek", "../Other");
    ZipWriter viaScratch;
    viaScratch.addFile("manifest.json", manifest("1.0"));
    viaScratch.addFile("data.txt", "x");
    // This target exists only while the scratch folder bears that name. After the move to Build
    // the link would point beside the package.
    viaScratch.addSymlink("alias", "../.Build.unzip/data.txt");
    ZipWriter viaLoop;
    viaLoop.addFile("manifest.json", manifest("1.0"));
    viaLoop.addFile("data.txt", "x");
    viaLoop.addSymlink("here", ".");
    // Shortening the path as text turns "here/.." into nothing and makes the target look as if it
    // lay inside. The file system instead follows "here" to the package folder itself and then
    // goes one up, out of it. The check therefore has to resolve links rather than only tidy the
    // path.
    viaLoop.addSymlink("alias", "here/../.Build.unzip/data.txt");
    const std::vector<std::pair<const char *, const ZipWriter *>> cases{
        {"wrapped", &wrapped}, {"via scratch name", &viaScratch}, {"via a loop link", &viaLoop}};
    for (const auto &[title, zip] : cases) {
        auto result = ADPInspector::inspect(writeZip(*zip));
        ASSERT_FALSE(result.ok()) << title;
        EXPECT_EQ(result.error().kind(), Kind::UnzipFailed) << title;
        EXPECT_EQ(treeOf(downloads()), std::set<std::string>{"Build.zip"}) << title;
    }
}

// Options that the user's environment hands to unzip (here: flatten every
// path) must not change how a package is unpacked.
TEST_F(ADPInspectorTest, InheritedUnzipOptionsAreIgnored)
{
    ZipWriter zip;
    zip.addFile("Pkg/manifest.json", manifest("1.0"));
    zip.addFile("Pkg/Sub/file.txt", "x");
    const QByteArray saved = qgetenv("UNZIP");
    // unzip takes default options from this variable, and -j drops the folders from the stored
    // names. The variable is put back right after the run, before a fatal check can end the test.
    qputenv("UNZIP", "-j");
    auto result = ADPInspector::inspect(writeZip(zip));
    qputenv("UNZIP", saved);
    ASSERT_TRUE(result.ok()) << result.error().message();
    // Had -j taken effect, file.txt would not lie in Sub.
    EXPECT_TRUE(fs::exists(downloads() / "Build/Sub/file.txt"));
}

// Two runs on one zip each unpack in a scratch folder of their own: every
// run that reports success leaves a complete package, and a folder another
// run is still unpacking in is never touched.
TEST_F(ADPInspectorTest, RunsAtOnceNeverShareAScratchFolder)
{
    ZipWriter zip;
    zip.addFile("manifest.json", manifest("1.0"));
    // Forty files of 20000 bytes make the runs long enough to overlap. The contents repeat after
    // 26 letters; file 39 holds 'n', since 39 % 26 is 13.
    for (int i = 0; i < 40; ++i) zip.addFile("Data/file" + std::to_string(i) + ".txt", std::string(20000, char('a' + i % 26)));
    const fs::path file = writeZip(zip);
    // Occupies the scratch name seen elsewhere in these tests. The inspector cannot know whether
    // another run is using the folder, so it has to choose another name and leave this one alone.
    writeFile(downloads() / ".Build.unzip/stale.txt", "another run's");

    // The vector has its full size before the threads start, so the references they hold stay
    // valid, and each thread writes only to its own slot. The optional is empty until the run has
    // finished.
    std::vector<std::optional<Result<ADPMetadata, ADPInspectorError>>> results(4);
    std::vector<std::thread> runs;
    for (auto &result : results) runs.emplace_back([&result, &file] { result = ADPInspector::inspect(file); });
    for (std::thread &run : runs) run.join();

    int succeeded = 0;
    for (const auto &result : results) succeeded += (*result).ok();
    // The runs compete for one target folder, so some may fail; what counts is that at least one
    // succeeds and that the final folder is complete.
    EXPECT_GE(succeeded, 1);
    std::set<std::string> expected{"Build.zip", "Build", "Build/manifest.json", "Build/Data", ".Build.unzip",
                                   ".Build.unzip/stale.txt"};
    for (int i = 0; i < 40; ++i) expected.insert("Build/Data/file" + std::to_string(i) + ".txt");
    // The listing allows one Build folder and the old scratch folder, so the runs must have
    // cleared away their own.
    EXPECT_EQ(treeOf(downloads()), expected);
    EXPECT_EQ(readFile(downloads() / "Build/Data/file39.txt"), std::string(20000, 'n'));
}

TEST_F(ADPInspectorTest, PackagesPastTheLimitsAreRefusedBeforeUnpacking)
{
    ZipWriter big;
    big.addFile("manifest.json", manifest("1.0"));
    big.addFile("App.bin", std::string(2000, 'x'));
    ADPLimits limits;
    // The manifest has 164 bytes, so the archive declares 2164, which the message gives as 2.1
    // KiB. Files and manifest count together against the limit.
    limits.unpackedBytes = 1000;
    auto tooLarge = ADPInspector::inspect(writeZip(big), limits);
    ASSERT_FALSE(tooLarge.ok());
    EXPECT_EQ(tooLarge.error().kind(), Kind::TooLarge);
    EXPECT_EQ(tooLarge.error().message(),
              "The ADP package would unpack to 2.1 KiB, more than the 1000 bytes a package may have.");
    EXPECT_EQ(treeOf(downloads()), std::set<std::string>{"Build.zip"});

    // Declared sizes of twice the free space (the bytes are never there).
    const uint64_t available = fs::space(downloads()).available;
    ZipWriter huge;
    huge.addFile("manifest.json", manifest("1.0"));
    // Adds parts of almost 4 GiB each until their declared sum exceeds twice the free space. With
    // 10 GiB free that makes six parts. Twice leaves a margin should space become free while the
    // test runs.
    for (uint64_t declared = 0, i = 0; declared <= 2 * available; declared += UINT32_MAX, ++i)
        huge.addFileDeclaring("part" + std::to_string(i), UINT32_MAX);
    // Lifts the size limit, so that only the check of the free space can refuse this archive.
    limits.unpackedBytes = UINT64_MAX;
    auto noRoom = ADPInspector::inspect(writeZip(huge), limits);
    ASSERT_FALSE(noRoom.ok());
    EXPECT_EQ(noRoom.error().kind(), Kind::NotEnoughSpace);
    EXPECT_TRUE(noRoom.error().message().starts_with("The ADP package needs ")) << noRoom.error().message();
    EXPECT_NE(noRoom.error().message().find("are free in \"" + downloads().string() + "\"."), std::string::npos)
        << noRoom.error().message();
    EXPECT_EQ(treeOf(downloads()), std::set<std::string>{"Build.zip"});
}

// A deflated member that inflates to far more than its declared size: what
// unzip really writes counts, not what the archive says.
TEST_F(ADPInspectorTest, PackageThatUnpacksMoreThanItDeclaresIsRefused)
{
    ZipWriter liar;
    liar.addFile("manifest.json", manifest("1.0"));
    // 8 MiB of zeros deflate to very little, and the listing declares only 10 bytes. A check of
    // the listing alone would let this through, so the refusal has to come during or after the
    // unpacking.
    liar.addDeflatedFile("App.bin", std::string(8 << 20, '\0'), 10);
    liar.addDeflatedFile("Notes.txt", "honest");
    auto result = ADPInspector::inspect(writeZip(liar));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().message(), "Could not unzip the ADP package: it unpacks to more than its listing declares.");
    EXPECT_EQ(treeOf(downloads()), std::set<std::string>{"Build.zip"});

    // The counterpart: also deflated and highly compressible, but with its true size declared. A
    // high compression ratio alone must not lead to a refusal.
    ZipWriter honest;
    honest.addFile("manifest.json", manifest("1.0"));
    honest.addDeflatedFile("App.bin", std::string(1 << 20, 'z'));
    ASSERT_TRUE(ADPInspector::inspect(writeZip(honest)).ok());
    EXPECT_EQ(readFile(downloads() / "Build/App.bin"), std::string(1 << 20, 'z'));
}

TEST(ADPManifest, ReadsAtMostTheLimit)
{
    QTemporaryDir dir;
    const fs::path file = fs::path(dir.path().toStdString()) / "manifest.json";
    const std::string text = manifest("4.0", "40");
    writeFile(file, text);
    ADPLimits limits;
    // The limit is inclusive: a manifest of exactly this size is read, and one byte less refuses
    // it.
    limits.manifestBytes = text.size();
    EXPECT_TRUE(ADPInspector::readManifest(file, limits).ok());
    limits.manifestBytes = text.size() - 1;
    auto tooLarge = ADPInspector::readManifest(file, limits);
    ASSERT_FALSE(tooLarge.ok());
    EXPECT_EQ(tooLarge.error().kind(), Kind::ManifestTooLarge);
    EXPECT_EQ(tooLarge.error().message(), "The ADP's manifest.json is larger than " + std::to_string(text.size() - 1)
                                              + " bytes; a manifest is only a few kilobytes.");
    // An endless device is read only up to the limit.
    auto endless = ADPInspector::readManifest("/dev/zero");
    // /dev/zero has no end and reports no useful size, so the limit must apply to the bytes read
    // and not to a size asked for beforehand. With no limits passed, the default of 4.0 MiB
    // applies.
    ASSERT_FALSE(endless.ok());
    EXPECT_EQ(endless.error().message(), "The ADP's manifest.json is larger than 4.0 MiB; a manifest is only a few kilobytes.");
}

TEST(ADPManifest, ReadsTheVersionFacts)
{
    struct ManifestCase {
        const char *json;
        std::optional<std::string> minOS;
        int64_t size;
        std::string version;
    };
    // A field of the wrong type counts as absent and does not fail the manifest. If "ios" is no
    // string, another platform's version is used: {"ios":17,"macos":"14.0"} gives "14.0". The size
    // comes from the first variant only and must be a whole number, so "12" and 12.5 give 0, and
    // so does a list whose first element is 7.
    const std::vector<ManifestCase> cases{
        {R"({"minimumSystemVersions":{"visionos":"1.0","ios":"17.0"}})", "17.0", 0, ""},
        {R"({"minimumSystemVersions":{"visionos":"1.0"}})", "1.0", 0, ""},
        {R"({"minimumSystemVersions":{"ios":17,"macos":"14.0"}})", "14.0", 0, ""},
        {R"({"minimumSystemVersions":{}})", std::nullopt, 0, ""},
        {R"({"minimumSystemVersions":"17.0"})", std::nullopt, 0, ""},
        {R"({"variants":[]})", std::nullopt, 0, ""},
        {R"({"variants":[{"variantDetails":{"compressedSize":"12"}}]})", std::nullopt, 0, ""},
        {R"({"variants":[{"variantDetails":{"compressedSize":12.5}}]})", std::nullopt, 0, ""},
        {R"({"variants":[{"variantDetails":{"compressedSize":12}},{}]})", std::nullopt, 12, ""},
        {R"({"variants":[7,{"variantDetails":{"compressedSize":12}}]})", std::nullopt, 0, ""},
        {R"({"shortVersionString":2,"bundleVersion":"5"})", std::nullopt, 0, ""},
        {R"({"shortVersionString":"2.0","extra":[1,2]})", std::nullopt, 0, "2.0"},
    };
    for (const ManifestCase &c : cases) {
        auto result = ADPInspector::parseManifest(c.json);
        ASSERT_TRUE(result.ok()) << c.json;
        EXPECT_EQ(result->minOSVersion, c.minOS) << c.json;
        EXPECT_EQ(result->sizeBytes, c.size) << c.json;
        EXPECT_EQ(result->shortVersionString, c.version) << c.json;
    }
    // Valid JSON that is not an object is refused with the same message as broken or empty text.
    for (const char *bad : {"[1,2]", "\"text\"", "{\"a\":", ""}) {
        auto result = ADPInspector::parseManifest(bad);
        ASSERT_FALSE(result.ok()) << bad;
        EXPECT_EQ(result.error().message(), "The ADP's manifest.json could not be parsed.") << bad;
    }
}

TEST(ADPManifest, HandPickedManifestNamesItsFolder)
{
    QTemporaryDir dir;
    // The folders x/y make the parent differ from the temporary folder, so the check below sees
    // that the manifest's own folder is reported.
    const fs::path file = fs::path(dir.path().toStdString()) / "x/y/manifest.json";
    writeFile(file, manifest("4.0", "40"));
    auto result = ADPInspector::readManifest(file);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->unzippedDirectory, file.parent_path());
    EXPECT_EQ(result->bundleVersion, "40");
    auto missing = ADPInspector::readManifest(file.parent_path() / "none.json");
    ASSERT_FALSE(missing.ok());
    // A file that cannot be opened has no kind of its own; it is reported as a malformed manifest.
    EXPECT_EQ(missing.error().kind(), Kind::MalformedManifest);
    // A folder passed in place of a file has to give an error too, not an empty manifest.
    EXPECT_EQ(ADPInspector::readManifest(file.parent_path()).ok(), false);
}

} // namespace

/*
 * Makes saving fail in several ways, from a folder that refuses files to a value that cannot be
 * encoded and a full disk, and checks that the document and the old file survive. Most tests save
 * and edit a document with openEdited, put the obstacle in place, attach a recorder and then save.
 * That order matters: openEdited needs a working save, and a recorder attached sooner would also
 * count the edit's signals. expectNothingChanged then compares the store and the recent list with
 * the state from before the attempt. The full disk test brings its own store, since its file lives
 * on another file system.
 */
#include "DocumentTestSupport.h"
#include "FullDisk.h"

#include "AppIdentity.h"
#include "Preferences.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <limits>

using namespace vantor;
using namespace vantor::test;

namespace {

// Makes a folder refuse new files. Permission bits are enough for a normal
// user; root ignores them, so it also gets the immutable attribute where the
// file system has one. Undone on destruction so the folder can be removed.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &path) : m_path(QFile::encodeName(path).toStdString())
    {
        ::chmod(m_path.c_str(), 0555);
        // Remembers success only, so the destructor clears the attribute just when this object has
        // set it.
        if (::geteuid() == 0) m_immutable = setImmutable(true);
    }
    // The immutable attribute has to go first, because the permission bits of an immutable folder
    // cannot be changed, not even by root.
    ~ReadOnlyFolder()
    {
        if (m_immutable) setImmutable(false);
        ::chmod(m_path.c_str(), 0755);
    }
    // Whether a new file really cannot be made in it.
    bool refusesNewFiles() const
    {
        // Finds out by trying, as the constructor reports neither a failed chmod nor a missing
        // attribute. A probe that could be made is removed again, so the folder's listing stays as
        // it was.
        std::string probe = m_path + "/.probe";
        int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0) return true;
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }

private:
    // Returns true only if the flags were both read and written; a file system without such
    // attributes gives false.
    bool setImmutable(bool on)
    {
        int fd = ::open(m_path.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            // Changes one bit of the flags just read, so other attributes of the folder are kept
            // in both directions.
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }
    std::string m_path;
    bool m_immutable = false;
};

// The raw stored value, invalid if nothing was stored, so that a change shows without going
// through RecentSources.
QVariant storedRecent() { return Preferences::open()->value(identityKey("recentSources")); }

class SaveFailureTest : public PreferencesTest {
protected:
    // A saved, then edited document at folder/name.
    void openEdited(const QString &name)
    {
        ASSERT_TRUE(store.saveAs(folder.url(name)).ok());
        // Read between the save and the edit: this is the text a failed save must leave on disk,
        // not the edited one.
        original = readFile(folder.path(name));
        store.update([](Source &source) { source.name = "Edited after saving"; });
        // Taken after saveAs, which itself puts the file on the recent list.
        recentBefore = storedRecent();
    }
    // Covers the store and the recent list only; what is on disk differs from test to test and is
    // checked there.
    void expectNothingChanged(const std::optional<QUrl> &fileURL, const SignalRecorder &recorder)
    {
        EXPECT_TRUE(store.isDirty());
        EXPECT_EQ(store.fileURL(), fileURL);
        EXPECT_TRUE(recorder.names.empty());
        EXPECT_EQ(storedRecent(), recentBefore);
    }
    TempFolder folder;
    SourceStore store;
    std::string original;
    QVariant recentBefore;
};

} // namespace

TEST_F(SaveFailureTest, ReadOnlyFolderKeepsTheOldFile)
{
    ASSERT_TRUE(QDir(folder.root()).mkdir("locked"));
    // Must come before the lock, since it saves into the same folder.
    openEdited("locked/source.json");
    // A local of the test, so it is destroyed before the fixture's folder member and the folder
    // can be written again when it is removed.
    ReadOnlyFolder locked(folder.path("locked"));
    if (!locked.refusesNewFiles()) GTEST_SKIP() << "this file system lets root write into a read-only folder";
    SignalRecorder recorder(store);

    auto result = store.save();

    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind(), SaveError::Kind::Writing);
    EXPECT_NE(result.error().message().find("source.json"), std::string::npos) << result.error().message();
    EXPECT_EQ(readFile(folder.path("locked/source.json")), original) << "old file byte for byte";
    // Hidden entries are listed too, so a temporary file left behind under a dotted name would be
    // found.
    EXPECT_EQ(QDir(folder.path("locked")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"source.json"});
    expectNothingChanged(folder.url("locked/source.json"), recorder);
}

TEST_F(SaveFailureTest, SaveAsOntoAFolderOrUnderAMissingFolderFails)
{
    openEdited("source.json");
    ASSERT_TRUE(QDir(folder.root()).mkdir("taken.json"));
    // The first target exists but is a folder; the second has a parent that does not exist. Both
    // must fail as writing errors and leave the store on source.json.
    for (const QString &target : {QStringLiteral("taken.json"), QStringLiteral("missing/source.json")}) {
        SCOPED_TRACE(target.toStdString());
        SignalRecorder recorder(store);

        auto result = store.saveAs(folder.url(target));

        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().kind(), SaveError::Kind::Writing);
        expectNothingChanged(folder.url("source.json"), recorder);
        EXPECT_EQ(readFile(folder.path("source.json")), original);
    }
    EXPECT_TRUE(QFileInfo(folder.path("taken.json")).isDir());
    // Saving does not create missing parent folders.
    EXPECT_FALSE(QFileInfo::exists(folder.path("missing")));
}

// A file in place of which a saved copy would be put: a pipe (or, for root,
// a device) would become a regular file.
TEST_F(SaveFailureTest, SaveAsOntoAPipeLeavesIt)
{
    openEdited("source.json");
    const QString pipe = folder.path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    SignalRecorder recorder(store);

    // Nothing reads from this pipe, so a plain open for writing would wait forever; the store has
    // to look at the kind of file first.
    auto result = store.saveAs(QUrl::fromLocalFile(pipe));

    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().message(),
              "The file \"pipe\" could not be saved: It is not a regular file, so it is left as it is.");
    EXPECT_TRUE(std::filesystem::is_fifo(pipe.toStdString()));
    expectNothingChanged(folder.url("source.json"), recorder);
}

TEST_F(SaveFailureTest, SaveToAFileWhoseFolderWasRemovedFails)
{
    ASSERT_TRUE(QDir(folder.root()).mkdir("gone"));
    openEdited("gone/source.json");
    // The folder is removed only after the document was saved in it, so the store still holds a
    // URL that was once good.
    ASSERT_TRUE(QDir(folder.path("gone")).removeRecursively());
    SignalRecorder recorder(store);

    auto result = store.save();

    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind(), SaveError::Kind::Writing);
    expectNothingChanged(folder.url("gone/source.json"), recorder);
    EXPECT_FALSE(QFileInfo::exists(folder.path("gone")));
}

TEST_F(SaveFailureTest, UnencodableSourceWritesNothing)
{
    openEdited("source.json");
    store.update([](Source &source) {
        StoreApp app = StoreApp::makeNew();
        app.patreon.emplace();
        // JSON has no way to write infinity, so the text cannot be made and the save fails before
        // there is anything to write.
        app.patreon->pledge = std::numeric_limits<double>::infinity();
        source.apps.push_back(app);
    });
    SignalRecorder recorder(store);

    // Both ways of saving run under one recorder, so the final check covers the two together.
    auto saved = store.save();
    auto savedAs = store.saveAs(folder.url("other.json"));

    ASSERT_FALSE(saved.ok());
    ASSERT_FALSE(savedAs.ok());
    EXPECT_EQ(saved.error().kind(), SaveError::Kind::Encoding);
    EXPECT_EQ(readFile(folder.path("source.json")), original);
    EXPECT_FALSE(QFileInfo::exists(folder.path("other.json")));
    expectNothingChanged(folder.url("source.json"), recorder);
}

// A disk that fills up while saving: with no room at all, and with room for
// part of the text, which the first write then takes without a reason.
TEST_F(SaveFailureTest, AFullDiskIsNamedAndKeepsTheOldFile)
{
    for (qint64 spare : {0, 4096}) {
        SCOPED_TRACE(spare);
        FullDisk disk;
        if (!disk.isValid()) GTEST_SKIP() << "mounting a small file system needs root";
        const QUrl url = QUrl::fromLocalFile(disk.filePath("source.json"));
        SourceStore full;
        // Saved while there is still room, which gives the later failure an old file to keep.
        ASSERT_TRUE(full.saveAs(url).ok());
        const std::string old = readFile(url.toLocalFile());
        full.update([](Source &source) {
            // The new text has to be longer than the larger spare room: 40 apps exceed 4096 bytes
            // once each takes 103 bytes or more.
            for (int i = 0; i < 40; ++i) source.apps.push_back(StoreApp::makeNew());
        });
        ASSERT_TRUE(disk.fill(spare));
        SignalRecorder recorder(full);

        auto result = full.save();

        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().kind(), SaveError::Kind::Writing);
        EXPECT_EQ(result.error().message(),
                  "The file \"source.json\" could not be saved: There is not enough space on the disk.");
        EXPECT_EQ(readFile(url.toLocalFile()), old);
        // Only the file that used up the space and the old document may remain, with no partial
        // copy, hidden or not.
        EXPECT_EQ(QDir(QFileInfo(url.toLocalFile()).path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"filler", "source.json"}));
        EXPECT_TRUE(full.isDirty());
        EXPECT_TRUE(recorder.names.empty());
    }
}

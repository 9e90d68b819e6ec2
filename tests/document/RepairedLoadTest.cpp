// Opening files that are not quite sources: the store offers repairs, opens
// with them on request, and never writes the file by opening it.
#include "DocumentTestSupport.h"

#include "RecentSources.h"
#include "SourceSerializer.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <sstream>

#include <sys/stat.h>

using namespace vantor;
using namespace vantor::test;
using Names = std::vector<std::string>;

namespace {

// The path prefix joins to the literal at compile time, and the closing slash matters because
// fixture names are appended straight to it.
const QString repairData = QStringLiteral(VANTOR_SOURCE_DIR "/tests/data/repair/");

// Keeps the order of the repairs, so a comparison with fixtureRepairs fails on a changed order as
// well as on a changed text.
std::vector<std::string> repairTexts(const std::vector<SourceRepair> &repairs)
{
    std::vector<std::string> texts;
    for (const SourceRepair &repair : repairs) texts.push_back(repair.text());
    return texts;
}

// One expected repair per line. std::getline adds no empty entry for a newline at the end of the
// file, but an empty line in the middle counts as an expected repair with no text.
std::vector<std::string> fixtureRepairs(const QString &name)
{
    std::vector<std::string> lines;
    std::istringstream in(readFile(repairData + name + ".repairs.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A fixture copied into the test's folder, so that writing it would show.
QUrl copied(const TempFolder &folder, const QString &name)
{
    folder.write(name + ".json", readFile(repairData + name + ".json"));
    return folder.url(name + ".json");
}

} // namespace

class RepairedLoadTest : public PreferencesTest {};

// Opening lets go of a file's bytes once parsed and reads a file again to
// look at repairs; a pipe cannot be read again, so its bytes stay: a source
// written into one by another program fails with its repairs instead of
// waiting for a second writer.
TEST_F(RepairedLoadTest, ASourceFromAPipeOffersItsRepairsToo)
{
    TempFolder folder;
    const QString pipe = folder.path("pipe.json");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QProcess writer;
    // The shell takes the two paths as $0 and $1, so neither needs quoting inside the script.
    // Opening a pipe for writing waits for a reader, which means the writer has to run in its own
    // process and be started before the read below.
    writer.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("cat \"$0\" > \"$1\""),
                                              repairData + "mixed.json", pipe});
    ASSERT_TRUE(writer.waitForStarted());

    auto read = SourceStore::readFile(QUrl::fromLocalFile(pipe));

    // The writer can end once its bytes have been taken from the pipe, so this wait belongs after
    // the read; before it, both sides would stand still.
    ASSERT_TRUE(writer.waitForFinished());
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind(), SourceLoadError::Kind::InvalidSource);
    EXPECT_EQ(repairTexts(read.error().repairs()), fixtureRepairs("mixed"));
}

TEST_F(RepairedLoadTest, StrictLoadFailsButOffersTheRepairs)
{
    TempFolder folder;
    SourceStore store;
    SignalRecorder recorder(store);

    auto loaded = store.load(copied(folder, "mixed"));

    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error().kind(), SourceLoadError::Kind::InvalidSource);
    EXPECT_EQ(loaded.error().message(),
              "The file \"mixed.json\" is not a valid source: "
              "apps[0].appPermissions.privacy: expected an object, found an array");
    EXPECT_EQ(repairTexts(loaded.error().repairs()), fixtureRepairs("mixed"));
    // A failed strict load sends no signal and leaves the default source in place, even though the
    // error carries repairs that could be applied.
    EXPECT_TRUE(recorder.names.empty());
    EXPECT_EQ(store.source(), Source::makeDefault());
}

TEST_F(RepairedLoadTest, OpensDirtyWithItsLocationAndWritesOnlyOnSave)
{
    TempFolder folder;
    const QUrl url = copied(folder, "mixed");
    // Text and time are taken before the store touches the file, to be compared after opening and
    // before saving.
    const std::string original = readFile(url.toLocalFile());
    const QDateTime modified = QFileInfo(url.toLocalFile()).lastModified();
    SourceStore store;
    // The mode is switched away from the file's type before the recorder is attached. The one
    // modeDidChange recorded below therefore comes from opening the file.
    store.setMode(AppMode::Wend);
    SignalRecorder recorder(store);

    auto repairs = store.loadWithRepairs(url);

    ASSERT_TRUE(repairs.ok()) << repairs.error().message();
    EXPECT_EQ(repairTexts(*repairs), fixtureRepairs("mixed"));
    EXPECT_EQ(recorder.names, (Names{"modeDidChange", "documentDidLoad", "sourceDidChange", "documentStateDidChange"}));
    // The flags pair up with the names above: modeDidChange is still seen with a clean document,
    // while the three later signals see it dirty because repairs were applied.
    EXPECT_EQ(recorder.dirtyAtSignal, (std::vector<bool>{false, true, true, true}));
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(store.fileURL(), url);
    EXPECT_EQ(store.mode(), AppMode::Tesk);
    // value(0) gives an empty URL for an empty list, so a missing entry fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(RecentSources::list().value(0), url);

    // Opening wrote nothing: the file is as it was and nothing stands beside it.
    EXPECT_EQ(readFile(url.toLocalFile()), original);
    EXPECT_EQ(QFileInfo(url.toLocalFile()).lastModified(), modified);
    EXPECT_EQ(QDir(folder.root()).entryList(QDir::Files), QStringList{"mixed.json"});

    // The save needs no destination because opening with repairs already gave the store its file
    // URL.
    ASSERT_TRUE(store.save().ok());
    EXPECT_FALSE(store.isDirty());
    EXPECT_EQ(readFile(url.toLocalFile()), readFile(repairData + "mixed.repaired.json"));
    EXPECT_TRUE(store.load(url).ok()) << "the saved file reads strictly";
}

TEST_F(RepairedLoadTest, ASoundFileOpensCleanAndAnUnrepairableOneChangesNothing)
{
    TempFolder folder;
    folder.write("good.json", readFile(repairData + "mixed.repaired.json"));
    SourceStore store;
    // No repairs is a success with an empty list, which is what keeps the document clean; a
    // non-empty list would make it dirty.
    auto clean = store.loadWithRepairs(folder.url("good.json"));
    ASSERT_TRUE(clean.ok());
    EXPECT_TRUE(clean->empty());
    EXPECT_FALSE(store.isDirty());

    // Each of these fails both ways of opening. A separate store is used per file so that the
    // outer one keeps good.json for the last check.
    for (const QString &name : {QStringLiteral("trailing-comma"), QStringLiteral("wrong-type")}) {
        SCOPED_TRACE(name.toStdString());
        const QUrl url = copied(folder, name);
        SourceStore other;
        SignalRecorder recorder(other);
        auto strict = other.load(url);
        ASSERT_FALSE(strict.ok());
        EXPECT_TRUE(strict.error().repairs().empty()) << "nothing to offer";
        auto repaired = other.loadWithRepairs(url);
        ASSERT_FALSE(repaired.ok());
        EXPECT_EQ(repaired.error().kind(), SourceLoadError::Kind::InvalidSource);
        // The recorder has been attached since before the strict load, so this covers both
        // attempts.
        EXPECT_TRUE(recorder.names.empty());
        EXPECT_FALSE(other.fileURL());
    }
    auto missing = store.loadWithRepairs(folder.url("missing.json"));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().kind(), SourceLoadError::Kind::UnreadableFile);
    // The store already had a file open here, and a failed open must not take that location away.
    EXPECT_EQ(store.fileURL(), folder.url("good.json"));
}

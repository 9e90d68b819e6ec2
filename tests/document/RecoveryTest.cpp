// The recovery files of a document with unsaved changes: when they are
// written and removed, what they hold, which process they belong to, and
// what becomes of one that cannot be read.
#include "DocumentRecovery.h"
#include "DocumentTestSupport.h"
#include "DocumentText.h"
#include "RecoveryFiles.h"
#include "SourceSerializer.h"
#include "SourceStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vantor;
using namespace vantor::test;

namespace {

const std::string original = R"({"name": "Lumen Apps", "apps": [{"name": "Lumen Notes", "bundleIdentifier": "org.example.lumen.notes", "developerName": "Lumen Labs", "localizedDescription": "Notes.", "iconURL": "https://lumen.example.org/n.png", "versions": [], "appPermissions": {"entitlements": [], "privacy": {}}}]}
)";

QStringList recoveryFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.recovery")}, QDir::Files);
}

// A recovery file as a process with the token `owner` leaves it.
QString writeRecoveryFile(const QString &folder, const QString &owner, const QByteArray &bytes)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(owner + QStringLiteral("-1.recovery"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray recoveryBytes(const QString &documentPath, const std::string &text)
{
    RecoveryHeader header;
    header.path = documentPath;
    header.mode = AppMode::Wend;
    header.pid = 4242;
    header.changed = QDateTime::currentDateTimeUtc();
    return RecoveryFiles::encodeHeader(header) + QByteArray::fromStdString(text);
}

class RecoveryTest : public PreferencesTest {
protected:
    void SetUp() override
    {
        PreferencesTest::SetUp();
        folder.write("my.json", original);
        ASSERT_TRUE(store.load(folder.url("my.json")));
    }

    // An edit the way a form commits it.
    void rename(const std::string &name) { store.setSourceField(QStringLiteral("Change Name"), &Source::name, name); }

    // Waits for the file the document's changes are kept in; empty if none came.
    QString writtenFile()
    {
        (void)QTest::qWaitFor([&] { return !recovery.file().isEmpty(); }, 5000);
        files.waitForWrites();
        return recovery.file();
    }

    // Writes what is pending now instead of waiting for it.
    QString keptNow()
    {
        recovery.writeNow();
        files.waitForWrites();
        return recovery.file();
    }

public:
    TempFolder folder;
    QString recoveryFolder = folder.path("state/Vantor/recovery");
    RecoveryFiles files{recoveryFolder};
    SourceStore store;
    DocumentText text{store};
    DocumentRecovery recovery{store, text, files};
};

TEST_F(RecoveryTest, KeepsTheUnsavedTextWithWhereItBelongsSoonAfterAChange)
{
    EXPECT_TRUE(recoveryFiles(recoveryFolder).isEmpty()) << "a clean document keeps nothing";
    const QDateTime before = QDateTime::currentDateTimeUtc();
    rename("Renamed Apps");
    // Not at once: a pause in the typing, or two seconds, comes first.
    EXPECT_TRUE(recovery.isPending());
    EXPECT_TRUE(recovery.file().isEmpty());

    const QString file = writtenFile();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(QFileInfo(file).absolutePath(), recoveryFolder);
    EXPECT_EQ(QFileInfo(file).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    auto read = RecoveryFiles::read(file);
    ASSERT_TRUE(read) << read.error().message().toStdString();
    EXPECT_EQ(read->text, store.jsonText());
    EXPECT_NE(read->text.find("Renamed Apps"), std::string::npos);
    EXPECT_EQ(read->header.path, folder.path("my.json"));
    EXPECT_EQ(read->header.mode, store.mode());
    EXPECT_EQ(read->header.pid, QCoreApplication::applicationPid());
    EXPECT_EQ(read->header.diskHash, store.diskFile().hash);
    EXPECT_FALSE(read->header.diskHash.isEmpty());
    EXPECT_GE(read->header.changed, before.addMSecs(-1));
    EXPECT_LE(read->header.changed, QDateTime::currentDateTimeUtc());

    // The next change goes to the same file.
    rename("Renamed Again");
    recovery.writeNow();
    files.waitForWrites();
    EXPECT_EQ(recovery.file(), file);
    EXPECT_EQ(recoveryFiles(recoveryFolder).size(), 1);
    EXPECT_EQ(RecoveryFiles::read(file)->text, store.jsonText());
}

TEST_F(RecoveryTest, ConstantTypingIsStillKeptWhileItGoesOn)
{
    // A change every 200 ms never lets the pause come; the file must appear
    // while the typing goes on, not only after it.
    bool writtenWhileTyping = false;
    int edits = 0;
    QTimer typing;
    QObject::connect(&typing, &QTimer::timeout, [&] {
        if (!recoveryFiles(recoveryFolder).isEmpty()) writtenWhileTyping = true;
        rename("Typing " + std::to_string(++edits));
    });
    typing.start(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return writtenWhileTyping || edits >= 30; }, 20000));
    typing.stop();
    EXPECT_TRUE(writtenWhileTyping) << "nothing was written in " << edits << " edits";
}

TEST_F(RecoveryTest, TheFileGoesAwayWhenTheChangesAreSavedUndoneOrThrownAway)
{
    struct Case {
        const char *name;
        std::function<void(RecoveryTest &)> act;
    };
    const Case cases[] = {
        {"saved", [](RecoveryTest &t) { ASSERT_TRUE(t.store.save()); }},
        {"saved as", [](RecoveryTest &t) { ASSERT_TRUE(t.store.saveAs(t.folder.url("other.json"))); }},
        {"undone to the saved state", [](RecoveryTest &t) { t.store.history().undo(); }},
        {"closed with Don't Save", [](RecoveryTest &t) { t.recovery.discard(); }},
        {"read again from the file", [](RecoveryTest &t) { ASSERT_TRUE(t.store.load(t.folder.url("my.json"))); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rename(std::string("Renamed, then ") + c.name);
        const QString file = keptNow();
        ASSERT_TRUE(QFileInfo::exists(file));
        c.act(*this);
        files.waitForWrites();
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_TRUE(recovery.file().isEmpty());
        EXPECT_TRUE(recoveryFiles(recoveryFolder).isEmpty());
    }

    // A change undone before its pause had come is never written, and
    // nothing of what was pending comes back later.
    rename("Renamed and undone at once");
    store.history().undo();
    QTest::qWait(DocumentRecovery::latestMs + 200);
    files.waitForWrites();
    EXPECT_TRUE(recoveryFiles(recoveryFolder).isEmpty());
}

TEST_F(RecoveryTest, AFileDeletedByAnotherProgramIsKeptSinceTheDocumentIsUnsavedNow)
{
    QFile::remove(folder.path("my.json"));
    store.fileWentMissing();
    const QString file = writtenFile();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(RecoveryFiles::read(file)->text, store.jsonText());
}

TEST_F(RecoveryTest, FilesOfARunningInstanceAreNeverOfferedThoseOfAGoneOneAreOnce)
{
    rename("Mine while I run");
    const QString mine = keptNow();
    ASSERT_FALSE(mine.isEmpty());

    // Another instance, as a second process is one: flock locks of separate
    // opens exclude each other in one process too.
    {
        RecoveryFiles other(recoveryFolder);
        EXPECT_TRUE(other.claimOrphans()->found().empty());
    }

    // A process that is gone: its lock is free, and its file is offered to
    // the first instance that claims it, and to no other meanwhile.
    const QString owner = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString gone = writeRecoveryFile(recoveryFolder, owner, recoveryBytes(folder.path("my.json"), original));
    RecoveryFiles first(recoveryFolder), second(recoveryFolder);
    {
        const auto claim = first.claimOrphans();
        ASSERT_EQ(claim->found().size(), 1u);
        EXPECT_EQ(claim->found()[0].file, gone);
        EXPECT_EQ(claim->found()[0].header.path, folder.path("my.json"));
        EXPECT_EQ(claim->found()[0].header.pid, 4242);
        EXPECT_TRUE(second.claimOrphans()->found().empty());
        const QString adopted = claim->adopt(claim->found()[0], first);
        ASSERT_FALSE(adopted.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(gone));
        EXPECT_EQ(RecoveryFiles::read(adopted)->text, original);
    }
    // Adopted, it is the first instance's own, and live.
    EXPECT_TRUE(second.claimOrphans()->found().empty());
    EXPECT_FALSE(QFileInfo::exists(QDir(recoveryFolder).filePath(owner + QStringLiteral(".lock"))))
        << "the gone owner's lock file is tidied away with its last file";
}

TEST_F(RecoveryTest, AnOwnerWhoseLockAnotherProcessHoldsIsRunningWhateverItsProcessID)
{
    // The pid in the file is long gone (or reused); only the lock counts.
    const QString owner = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString file = writeRecoveryFile(recoveryFolder, owner, recoveryBytes({}, original));
    const QString lock = QDir(recoveryFolder).filePath(owner + QStringLiteral(".lock"));
    QProcess holder;
    // -o: the lock is flock's own, not the command's, and goes with it.
    holder.start(QStringLiteral("flock"),
                 {QStringLiteral("-o"), lock, QStringLiteral("-c"), QStringLiteral("echo locked; exec sleep 60")});
    ASSERT_TRUE(holder.waitForReadyRead(10000)) << holder.errorString().toStdString();

    RecoveryFiles instance(recoveryFolder);
    EXPECT_TRUE(instance.claimOrphans()->found().empty());
    EXPECT_TRUE(QFileInfo::exists(file));

    holder.kill();
    holder.waitForFinished();
    const auto claim = instance.claimOrphans();
    ASSERT_EQ(claim->found().size(), 1u);
    EXPECT_TRUE(claim->found()[0].header.path.isEmpty()) << "an untitled document";
    claim->discard(claim->found()[0]);
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(RecoveryTest, AnUnreadableFileIsReportedAndMovedAsideNeverLost)
{
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"not JSON at all", "\x7f" "ELF garbage\n{\"name\": 1}"},
        {"no line break after the header", recoveryBytes({}, {}).chopped(1)},
        {"a header of another format", "{\"vantorRecovery\": 99, \"path\": \"\"}\n{}"},
        {"empty", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString owner = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString file = writeRecoveryFile(recoveryFolder, owner, c.bytes);
        const auto claim = files.claimOrphans();
        EXPECT_TRUE(claim->found().empty());
        ASSERT_EQ(claim->unreadable().size(), 1u);
        const UnreadableRecovery &unreadable = claim->unreadable()[0];
        EXPECT_EQ(unreadable.file, file);
        EXPECT_FALSE(unreadable.reason.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_EQ(QFileInfo(unreadable.keptAs).absolutePath(), QDir(recoveryFolder).filePath(QStringLiteral("unreadable")));
        QFile kept(unreadable.keptAs);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.bytes);
    }
    EXPECT_TRUE(files.claimOrphans()->unreadable().empty()) << "reported once";
}

TEST_F(RecoveryTest, TheStateFolderIsXdgStateHomeElseTheOneInHome)
{
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/somewhere/state");
    EXPECT_EQ(recoveryFolderPath(), QStringLiteral("/somewhere/state/Vantor/recovery"));
    for (const char *ignored : {"", "relative/state"}) {
        qputenv("XDG_STATE_HOME", ignored);
        EXPECT_EQ(recoveryFolderPath(), QDir::homePath() + QStringLiteral("/.local/state/Vantor/recovery")) << ignored;
    }
    qputenv("XDG_STATE_HOME", saved);
}

} // namespace

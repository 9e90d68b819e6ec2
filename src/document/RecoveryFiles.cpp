/*
 * Keeps unsaved documents in files of their own, so that a later instance can pick them up when
 * their process is gone. Each RecoveryFiles has a random token that names its files and one lock
 * file; as long as that lock is held, other instances leave the files alone. A file is one line of
 * JSON, the header, followed by the document's text. Writes and removals are queued on a single
 * worker thread, while reading and claiming run in the caller. claimOrphans locks the tokens
 * nobody holds and hands their files over in a RecoveryClaim, which keeps those locks until it is
 * destroyed.
 */
#include "RecoveryFiles.h"

#include "FileWriter.h"
#include "InputLimit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPromise>
#include <QSaveFile>
#include <QUuid>
#include <QtDebug>

#include <algorithm>
#include <cerrno>
#include <map>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor {

namespace {

const QLatin1String recoverySuffix(".recovery");
const QLatin1String lockSuffix(".lock");
constexpr int formatVersion = 1;

QString translated(const char *text)
{
    return QCoreApplication::translate("RecoveryFiles", text);
}

RecoveryError notARecoveryFile()
{
    return {translated(QT_TRANSLATE_NOOP("RecoveryFiles", "It is not a recovery file of this version of Vantor."))};
}

// The owner's token of a file named "TOKEN-N.recovery"; empty for a name of
// any other form.
QString ownerOf(const QString &name)
{
    if (!name.endsWith(recoverySuffix)) return {};
    const QString base = name.chopped(recoverySuffix.size());
    // The token is a UUID with dashes of its own, so the last dash is the one that separates it
    // from the number. A name without a dash, such as "notes.recovery", has no owner.
    const qsizetype dash = base.lastIndexOf(QLatin1Char('-'));
    if (dash <= 0) return {};
    const QString token = base.left(dash);
    return QUuid::fromString(token).isNull() ? QString() : token;
}

// Opens the lock file at path, making it when missing, and locks it without
// waiting. -1 when another process holds the lock or the file cannot be
// opened.
int takeLock(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // The last holder may have removed the file, or another taken its place,
    // between opening and locking: a lock on a file nobody else opens any
    // more is worth nothing, so the file at the path is taken again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // O_CLOEXEC keeps the descriptor out of programs started from here; an inherited copy
        // would hold the lock after this process has ended.
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return -1;
        }
        struct stat opened {}, current {};
        // Same device and inode: the locked file is still the one at the path. Otherwise the
        // descriptor is closed and the next round opens the path anew.
        if (::fstat(fd, &opened) == 0 && ::stat(name.constData(), &current) == 0 && opened.st_dev == current.st_dev
            && opened.st_ino == current.st_ino)
            return fd;
        ::close(fd);
    }
    return -1;
}

bool ownsAnyFile(const QString &folder, const QString &token)
{
    const QStringList names = QDir(folder).entryList({token + QLatin1String("-*") + recoverySuffix}, QDir::Files);
    // The pattern alone would also match names with more dashes after the token, so the owner is
    // worked out again for each.
    return std::any_of(names.begin(), names.end(), [&](const QString &name) { return ownerOf(name) == token; });
}

// Lets go of a lock, removing its file when the owner has no file left.
void releaseLock(const QString &folder, const QString &token, int fd)
{
    if (fd < 0) return;
    // The file is removed while the lock is still held. Closed first, another process could lock
    // the file and then have it removed from under it. takeLock notices a removal that happens
    // between its opening and its locking.
    if (!ownsAnyFile(folder, token)) QFile::remove(QDir(folder).filePath(token + lockSuffix));
    ::close(fd);
}

Result<RecoveryHeader, RecoveryError> decodeHeader(const QByteArray &line)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (!document.isObject()) return notARecoveryFile();
    const QJsonObject object = document.object();
    // A missing or non-numeric version reads as 0 and is refused like a foreign one.
    if (object.value(QLatin1String("vantorRecovery")).toInt() != formatVersion) return notARecoveryFile();
    RecoveryHeader header;
    const QJsonValue path = object.value(QLatin1String("path"));
    const auto mode = appModeFromRaw(object.value(QLatin1String("type")).toInteger(-1));
    header.changed = QDateTime::fromString(object.value(QLatin1String("changed")).toString(), Qt::ISODateWithMs);
    // Path, type and time are required, though the path may be the empty text. Address, pid and
    // hash may be missing and then read as empty, 0 and empty.
    if (!path.isString() || !mode || !header.changed.isValid()) return notARecoveryFile();
    header.path = path.toString();
    header.address = object.value(QLatin1String("address")).toString();
    header.mode = *mode;
    header.pid = object.value(QLatin1String("pid")).toInteger();
    header.diskHash = QByteArray::fromHex(object.value(QLatin1String("hash")).toString().toLatin1());
    return header;
}

} // namespace

QString recoveryFolderPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative folder would depend on the working directory, and instances started in different
    // places would not find each other's files.
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QLatin1String("/.local/state");
    return QDir::cleanPath(state + QLatin1String("/Vantor/recovery"));
}

RecoveryFiles::RecoveryFiles(const QString &folder)
    : m_folder(folder), m_token(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // One thread: what is queued is done in order.
    m_worker.setMaxThreadCount(1);
}

RecoveryFiles::~RecoveryFiles()
{
    // Queued work ends before the lock goes: a write finishing later would leave a file that looks
    // abandoned, and releaseLock must see which files really remain.
    m_worker.waitForDone();
    releaseLock(m_folder, m_token, m_lockFd);
}

RecoveryFiles &RecoveryFiles::instance()
{
    // Made at the first call and destroyed at exit, when the destructor finishes the queue and
    // lets go of the lock.
    static RecoveryFiles files(recoveryFolderPath());
    return files;
}

bool RecoveryFiles::lock()
{
    // The lock is taken once, when the first file name is asked for, and then kept; after a
    // failure the next call tries again.
    if (m_lockFd >= 0) return true;
    if (!QDir().mkpath(m_folder)) return false;
    // Unsaved work is nobody else's business.
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_lockFd = takeLock(QDir(m_folder).filePath(m_token + lockSuffix));
    return m_lockFd >= 0;
}

Result<QString, RecoveryError> RecoveryFiles::newFileName()
{
    // Without the lock, another instance would take the file for one whose
    // process is gone.
    if (!lock()) {
        const QString folder = QDir::toNativeSeparators(m_folder);
        qWarning("Unsaved changes cannot be kept for recovery: the folder %s cannot be written.", qPrintable(folder));
        return RecoveryError{
            translated(QT_TRANSLATE_NOOP("RecoveryFiles", "the folder %1 cannot be written")).arg(folder)};
    }
    // Only the number changes between names. The random token keeps them apart from those of other
    // instances.
    return QDir(m_folder).filePath(QStringLiteral("%1-%2%3").arg(m_token).arg(++m_serial).arg(recoverySuffix));
}

// The future gives the empty text on success and the reason otherwise. The header is encoded
// before this returns; the text is moved into the task and written on the worker thread.
QFuture<QString> RecoveryFiles::write(const QString &file, const RecoveryHeader &header, DocumentText::Snapshot text)
{
    // Shared: the pool takes a task it can copy.
    auto promise = std::make_shared<QPromise<QString>>();
    QFuture<QString> written = promise->future();
    m_worker.start([promise, file, head = encodeHeader(header), text = std::move(text)] {
        promise->start();
        const auto fail = [&](const QString &reason) {
            qWarning("The recovery file %s could not be written: %s", qPrintable(file), qPrintable(reason));
            promise->addResult(reason);
            promise->finish();
        };
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves the previous recovery file as it was.
        QSaveFile out(file);
        FileWriter writer(out);
        if (!out.open(QIODevice::WriteOnly)) return fail(out.errorString());
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        writer.write(std::string_view(head.constData(), size_t(head.size())));
        // The results of the single writes can be ignored: the writer remembers a failure, writes
        // nothing more and makes finish() fail.
        text.write([&](std::string_view piece) { writer.write(piece); });
        if (!writer.finish()) return fail(writer.errorString());
        promise->addResult(QString());
        promise->finish();
    });
    return written;
}

void RecoveryFiles::remove(const QString &file)
{
    // Queued behind the writes already asked for. Removed directly, the file could be brought back
    // by a write still waiting.
    m_worker.start([file] { QFile::remove(file); });
}

void RecoveryFiles::waitForWrites()
{
    m_worker.waitForDone();
}

QByteArray RecoveryFiles::encodeHeader(const RecoveryHeader &header)
{
    QJsonObject object;
    object.insert(QLatin1String("vantorRecovery"), formatVersion);
    object.insert(QLatin1String("path"), header.path);
    if (!header.address.isEmpty()) object.insert(QLatin1String("address"), header.address);
    object.insert(QLatin1String("type"), rawValue(header.mode));
    object.insert(QLatin1String("pid"), header.pid);
    // UTC with milliseconds, so that the times of different files compare correctly whatever the
    // time zone was.
    object.insert(QLatin1String("changed"), header.changed.toUTC().toString(Qt::ISODateWithMs));
    object.insert(QLatin1String("hash"), QString::fromLatin1(header.diskHash.toHex()));
    // Compact JSON has no line break: the first one ends the header.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

Result<RecoveryHeader, RecoveryError> RecoveryFiles::readHeader(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return RecoveryError{in.errorString()};
    // The limit keeps a large file without a line break from being read whole; a line cut off by
    // it lacks the '\n' and is refused.
    const QByteArray line = in.readLine(maxHeaderBytes + 1);
    if (!line.endsWith('\n')) return notARecoveryFile();
    return decodeHeader(line);
}

Result<RecoveredDocument, RecoveryError> RecoveryFiles::read(const QString &file)
{
    std::string error;
    // The limit is raised by the header's share, so that a text of the full maxInputBytes can
    // still be read back with its header.
    auto bytes = readFileAtMost(QFile::encodeName(file).toStdString(), error, maxInputBytes + maxHeaderBytes);
    if (!bytes) return RecoveryError{QString::fromLocal8Bit(error)};
    const size_t lineEnd = bytes->find('\n');
    if (lineEnd == std::string::npos || lineEnd >= size_t(maxHeaderBytes)) return notARecoveryFile();
    auto header = decodeHeader(QByteArray(bytes->data(), qsizetype(lineEnd + 1)));
    if (!header) return header.error();
    // Erasing keeps the room behind the text.
    bytes->erase(0, lineEnd + 1);
    return RecoveredDocument{std::move(header).value(), std::move(*bytes)};
}

// The locks are held by the returned claim, so it must live until its files have been adopted,
// discarded or deliberately left. Files of this instance and of owners still running are not in
// it.
std::unique_ptr<RecoveryClaim> RecoveryFiles::claimOrphans()
{
    std::unique_ptr<RecoveryClaim> claim(new RecoveryClaim(m_folder));
    const QDir folder(m_folder);
    if (!folder.exists()) return claim;
    std::map<QString, QStringList> byOwner;
    for (const QString &name : folder.entryList({QLatin1String("*") + recoverySuffix}, QDir::Files)) {
        const QString owner = ownerOf(name);
        if (!owner.isEmpty() && owner != m_token) byOwner[owner].append(name);
    }
    // Lock files of processes that left no file behind are tidied away.
    for (const QString &name : folder.entryList({QLatin1String("*") + lockSuffix}, QDir::Files)) {
        const QString owner = name.chopped(lockSuffix.size());
        if (owner == m_token || byOwner.count(owner) || QUuid::fromString(owner).isNull()) continue;
        const QString path = folder.filePath(name);
        const int fd = takeLock(path);
        // releaseLock looks for files again under the lock, so the lock file stays if its owner
        // has written one since the folder was listed.
        if (fd >= 0) releaseLock(m_folder, owner, fd);
    }
    for (const auto &[owner, names] : byOwner) {
        // Held: the owner runs. Not to be had at all: the folder cannot be
        // written, and the files are better left where they are.
        const int fd = takeLock(folder.filePath(owner + lockSuffix));
        if (fd < 0) continue;
        // Recorded before the files are looked at, so that the claim's destructor releases this
        // lock whatever becomes of them.
        claim->m_owners.push_back({owner, fd});
        for (const QString &name : names) {
            const QString path = folder.filePath(name);
            // Taken by an instance that held the lock before this one.
            if (!QFileInfo::exists(path)) continue;
            auto header = readHeader(path);
            if (header) {
                claim->m_found.push_back({path, std::move(header).value()});
                continue;
            }
            UnreadableRecovery unreadable{path, {}, header.error().reason};
            // Moved out of the folder, the file is not reported again at the next claim. keptAs is
            // empty when the move failed and the file stayed where it was.
            unreadable.keptAs = claim->keepAside({path, {}});
            claim->m_unreadable.push_back(unreadable);
        }
    }
    // Oldest change first; files changed at the same moment keep the order in which they were
    // found.
    std::stable_sort(claim->m_found.begin(), claim->m_found.end(),
                     [](const FoundRecovery &a, const FoundRecovery &b) { return a.header.changed < b.header.changed; });
    return claim;
}

RecoveryClaim::~RecoveryClaim()
{
    // Files neither adopted, discarded nor moved aside stay in the folder along with their lock
    // file, and a later claim finds them again.
    for (const Owner &owner : m_owners)
        releaseLock(m_folder, owner.token, owner.fd);
}

QString RecoveryClaim::adopt(const FoundRecovery &found, RecoveryFiles &owner)
{
    // Asking for the name comes first because it takes the new owner's lock: once renamed, the
    // file is covered by that lock and no longer by the claim's. On failure the file keeps its old
    // name and the result is empty.
    const auto name = owner.newFileName();
    if (!name || !QFile::rename(found.file, *name)) return {};
    return *name;
}

void RecoveryClaim::discard(const FoundRecovery &found)
{
    QFile::remove(found.file);
}

QString RecoveryClaim::keepAside(const FoundRecovery &found)
{
    const QDir aside(QDir(m_folder).filePath(QStringLiteral("unreadable")));
    if (!aside.mkpath(QStringLiteral("."))) return {};
    const QFileInfo file(found.file);
    QString target = aside.filePath(file.fileName());
    // QFile::rename does not replace an existing file, so a free name is looked for: "X.recovery",
    // then "X.recovery-2", "X.recovery-3" and so on.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = aside.filePath(QStringLiteral("%1-%2").arg(file.fileName()).arg(n));
    return QFile::rename(found.file, target) ? target : QString();
}

} // namespace vantor

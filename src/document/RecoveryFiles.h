#pragma once

#include "AppMode.h"
#include "DocumentText.h"
#include "Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <string>
#include <vector>

namespace vantor {

// The folder of the recovery files: "Vantor/recovery" in the user's state
// folder, which is $XDG_STATE_HOME, or ~/.local/state when that is unset or
// not an absolute path (the XDG base directory rules; Qt 6.4 has no standard
// location for it). Every other place asks this one.
QString recoveryFolderPath();

// What a recovery file says of its document besides the text.
struct RecoveryHeader {
    QString path;        // the document's file; empty for an untitled one
    QString address;     // where an untitled document read from the web came from; else empty
    AppMode mode = AppMode::Tesk;
    qint64 pid = 0;      // of the process that wrote it
    QDateTime changed;   // when the document last changed
    QByteArray diskHash; // of the file as it was when the work began; empty when unknown
};

// Why a recovery file cannot be used, in the user's language.
struct RecoveryError {
    QString reason;
    const QString &message() const { return reason; }
};

// A recovery file read whole.
struct RecoveredDocument {
    RecoveryHeader header;
    std::string text; // with room for the parser's padding behind it
};

// A recovery file of a process that is no longer running.
struct FoundRecovery {
    QString file;
    RecoveryHeader header;
};

// A recovery file that could not be read, moved aside so that it is not
// offered again and nothing of it is lost.
struct UnreadableRecovery {
    QString file;   // where it was
    QString keptAs; // where it is now; empty when it could not be moved
    QString reason;
};

class RecoveryClaim;

// The recovery files of one folder, seen from this process: the unsaved text
// of each open document with changes, written while the user works so that a
// crash loses at most the last moments.
//
// A file is named after the process that owns it (a random token, since a
// process id is reused) and holds one line of JSON with what it says of its
// document, then the document's text. Each process that writes files holds
// an exclusive flock on "TOKEN.lock" for as long as it runs; the system lets
// go of it however the process ends. A file whose owner's lock is free
// belongs to nobody and is offered on start; one whose lock is held belongs
// to a running instance and is never touched.
//
// Writing and removing run in order on a worker thread of their own, so that
// the window never waits for the disk; the caller hands over a snapshot of
// the text, which costs a pointer per app.
class RecoveryFiles {
public:
    explicit RecoveryFiles(const QString &folder);
    // Finishes the writes, lets go of the lock and removes its file unless
    // some recovery file of this process is left.
    ~RecoveryFiles();
    RecoveryFiles(const RecoveryFiles &) = delete;
    RecoveryFiles &operator=(const RecoveryFiles &) = delete;

    // The process's own, in recoveryFolderPath().
    static RecoveryFiles &instance();

    const QString &folder() const { return m_folder; }
    // A new name for a document's recovery file, owned by this process. The
    // folder and the lock are made on first use; when they cannot be, the
    // error says that the folder cannot be written.
    Result<QString, RecoveryError> newFileName();
    // Queued: writes the file atomically (QSaveFile). The future's result is
    // why it could not be written, in the user's language, or empty once it
    // has been; the document is not affected either way.
    QFuture<QString> write(const QString &file, const RecoveryHeader &header, DocumentText::Snapshot text);
    // Queued: removes the file, after any write to it that came before.
    void remove(const QString &file);
    // Waits until everything queued is done.
    void waitForWrites();

    // The files of processes that are gone, held by this process until the
    // claim ends, so that an instance starting at the same time leaves them
    // alone. Files of gone processes that cannot be read are moved aside into
    // "unreadable" and listed as such.
    std::unique_ptr<RecoveryClaim> claimOrphans();

    // The first line of a recovery file; a line break ends it.
    static QByteArray encodeHeader(const RecoveryHeader &header);
    // What a recovery file says of its document, read from its first line.
    static Result<RecoveryHeader, RecoveryError> readHeader(const QString &file);
    // A whole recovery file.
    static Result<RecoveredDocument, RecoveryError> read(const QString &file);
    // The longest first line that is read.
    static constexpr qint64 maxHeaderBytes = 64 * 1024;

private:
    bool lock();

    QString m_folder;
    QString m_token;
    int m_lockFd = -1;
    int m_serial = 0;
    QThreadPool m_worker;
};

// Recovery files of processes that are gone, held for this process: see
// RecoveryFiles::claimOrphans.
class RecoveryClaim {
public:
    // Lets go of the owners' locks, removing the lock files of owners with no
    // recovery file left.
    ~RecoveryClaim();
    RecoveryClaim(const RecoveryClaim &) = delete;
    RecoveryClaim &operator=(const RecoveryClaim &) = delete;

    // Oldest change first.
    const std::vector<FoundRecovery> &found() const { return m_found; }
    const std::vector<UnreadableRecovery> &unreadable() const { return m_unreadable; }

    // Makes a found file one of `owner`'s, under a new name it returns; empty
    // when it could not be renamed (it is then left where it was).
    QString adopt(const FoundRecovery &found, RecoveryFiles &owner);
    // Deletes a found file.
    void discard(const FoundRecovery &found);
    // Moves a found file that turned out unusable aside; where it is now.
    QString keepAside(const FoundRecovery &found);

private:
    friend class RecoveryFiles;
    explicit RecoveryClaim(QString folder) : m_folder(std::move(folder)) {}

    struct Owner {
        QString token;
        int fd = -1;
    };
    QString m_folder;
    std::vector<Owner> m_owners;
    std::vector<FoundRecovery> m_found;
    std::vector<UnreadableRecovery> m_unreadable;
};

} // namespace vantor

#pragma once

#include <QDateTime>
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace vantor {

class DocumentText;
class RecoveryFiles;
class SourceStore;

// Keeps a document's unsaved changes in a recovery file while it has them:
// written once the user pauses for a moment, and during constant typing no
// later than two seconds after the first change not yet written, so that a
// crash loses at most the last two seconds. The window takes only a snapshot
// of the document's text; the writing is done elsewhere. The file goes away
// when the document is saved, read again or undone back to its saved state,
// and when the user closes it without saving (discard()).
//
// A write that fails (a full disk, a folder that cannot be written) leaves
// the changes unprotected: failure() says why from the first such write
// until one succeeds or there is nothing left to keep.
class DocumentRecovery : public QObject {
    Q_OBJECT

public:
    // How long typing must pause before the text is written, and how late
    // after the first change not yet written it is written at the latest.
    static constexpr int quietMs = 1000;
    static constexpr int latestMs = 2000;

    // The text must be the store's and outlive this.
    DocumentRecovery(SourceStore &store, const DocumentText &text, RecoveryFiles &files, QObject *parent = nullptr);
    // A change not yet written is written now: a window torn down with
    // unsaved changes, as when the desktop session ends, keeps them.
    ~DocumentRecovery() override;

    // The document was recovered from this file, now the process's own, and
    // last changed then: it is kept there.
    void takeOver(const QString &file, const QDateTime &changed);
    // Closed without saving: the file goes away.
    void discard();
    // Writes now what is pending instead of waiting.
    void writeNow();

    // The recovery file, once one has been written; else empty.
    QString file() const { return m_written ? m_file : QString(); }
    bool isPending() const { return m_quiet.isActive(); }

    // Why the unsaved changes are not kept, in the user's language; empty
    // while they are (or there are none).
    const QString &failure() const { return m_failure; }

signals:
    // failure() became something or nothing: once when writing starts to
    // fail, not again for each write that fails after it.
    void failureChanged();

private:
    void textChanged();
    void stateChanged();
    void schedule();
    void removeFile();
    void setFailure(const QString &reason);

    SourceStore &m_store;
    const DocumentText &m_text;
    RecoveryFiles &m_files;
    QTimer m_quiet;
    QTimer m_latest;
    QString m_file;
    bool m_written = false;
    QDateTime m_changed;
    // The last write handed to the worker; an earlier one's outcome is out of date.
    QFutureWatcher<QString> m_lastWrite;
    QString m_failure;
};

} // namespace vantor

#include "DocumentRecovery.h"

#include "DocumentText.h"
#include "RecoveryFiles.h"
#include "SourceStore.h"

#include <QCoreApplication>

namespace vantor {

DocumentRecovery::DocumentRecovery(SourceStore &store, const DocumentText &text, RecoveryFiles &files, QObject *parent)
    : QObject(parent), m_store(store), m_text(text), m_files(files)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(quietMs);
    m_latest.setSingleShot(true);
    m_latest.setInterval(latestMs);
    connect(&m_quiet, &QTimer::timeout, this, &DocumentRecovery::writeNow);
    connect(&m_latest, &QTimer::timeout, this, &DocumentRecovery::writeNow);
    connect(&m_lastWrite, &QFutureWatcher<QString>::finished, this, [this] {
        if (m_lastWrite.future().resultCount() > 0) setFailure(m_lastWrite.result());
    });
    // The text is current when it says it changed; the store's state follows.
    connect(&text, &DocumentText::textChanged, this, &DocumentRecovery::textChanged);
    connect(&store, &SourceStore::documentStateDidChange, this, &DocumentRecovery::stateChanged);
    stateChanged();
}

DocumentRecovery::~DocumentRecovery()
{
    if (isPending()) writeNow();
}

void DocumentRecovery::textChanged()
{
    if (!m_store.isDirty()) return; // the state change that follows removes the file
    m_changed = QDateTime::currentDateTimeUtc();
    schedule();
}

void DocumentRecovery::stateChanged()
{
    if (!m_store.isDirty()) {
        removeFile();
        return;
    }
    // Unsaved without a change of the text: the file went away on disk.
    if (!m_written && !isPending()) {
        if (!m_changed.isValid()) m_changed = QDateTime::currentDateTimeUtc();
        schedule();
    }
}

void DocumentRecovery::schedule()
{
    m_quiet.start();
    if (!m_latest.isActive()) m_latest.start();
}

void DocumentRecovery::writeNow()
{
    m_quiet.stop();
    m_latest.stop();
    if (!m_store.isDirty()) return;
    DocumentText::Snapshot snapshot = m_text.snapshot();
    // A text that cannot be made would recover nothing: the last one stays.
    if (!snapshot.isComplete()) return;
    if (m_file.isEmpty()) {
        auto file = m_files.newFileName();
        if (!file) {
            setFailure(file.error().reason);
            return;
        }
        m_file = *file;
    }
    RecoveryHeader header;
    if (const auto &url = m_store.fileURL()) header.path = url->toLocalFile();
    else if (const auto &address = m_store.address()) header.address = address->toString();
    header.mode = m_store.mode();
    header.pid = QCoreApplication::applicationPid();
    header.changed = m_changed.isValid() ? m_changed : QDateTime::currentDateTimeUtc();
    header.diskHash = m_store.diskFile().hash;
    m_lastWrite.setFuture(m_files.write(m_file, header, std::move(snapshot)));
    m_written = true;
}

void DocumentRecovery::setFailure(const QString &reason)
{
    // Told once: the first failure stands until a write succeeds.
    if (reason.isEmpty() == m_failure.isEmpty()) return;
    m_failure = reason;
    emit failureChanged();
}

void DocumentRecovery::takeOver(const QString &file, const QDateTime &changed)
{
    m_file = file;
    m_written = !file.isEmpty();
    m_changed = changed;
    // The file holds the text already.
    if (m_written) {
        m_quiet.stop();
        m_latest.stop();
    }
}

void DocumentRecovery::discard()
{
    removeFile();
}

void DocumentRecovery::removeFile()
{
    m_quiet.stop();
    m_latest.stop();
    m_changed = QDateTime();
    // Nothing is left to keep: what the writes before came to no longer matters.
    m_lastWrite.setFuture(QFuture<QString>());
    setFailure({});
    if (!m_written) return;
    m_files.remove(m_file);
    m_written = false;
}

} // namespace vantor

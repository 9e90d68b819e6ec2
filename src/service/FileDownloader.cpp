#include "FileDownloader.h"

#include "NetworkSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryFile>

#include <array>
#include <filesystem>
#include <system_error>

namespace vantor {

namespace {

// Bytes the network layer may buffer before it stops reading the socket.
constexpr qint64 replyBufferBytes = 1024 * 1024;
constexpr qint64 copyChunkBytes = 64 * 1024;

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

void FileDownloader::download(const QNetworkRequest &request, const QString &destination, Progress progress,
                              QObject *context, Completion done)
{
    auto *downloader = new FileDownloader(destination, std::move(progress), std::move(done), context);
    downloader->start(request);
}

FileDownloader::FileDownloader(QString destination, Progress progress, Completion done, QObject *parent)
    : QObject(parent), m_destination(std::move(destination)), m_progress(std::move(progress)),
      m_continuation(std::move(done))
{
}

FileDownloader::~FileDownloader()
{
    // Abandoned with its owner: stop the transfer without reporting back.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void FileDownloader::start(const QNetworkRequest &request)
{
    const QFileInfo target(m_destination);
    m_file = std::make_unique<QTemporaryFile>(
        target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.download").arg(target.fileName())));
    if (!m_file->open()) {
        const std::string reason = m_file->errorString().toStdString();
        QMetaObject::invokeMethod(
            this, [this, reason] { complete(FileDownloadError::transport(reason)); }, Qt::QueuedConnection);
        return;
    }

    m_reply = sharedNetworkSession()->get(request);
    m_reply->setReadBufferSize(replyBufferBytes);
    connect(m_reply, &QNetworkReply::readyRead, this, &FileDownloader::receive);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &FileDownloader::reportProgress);
    connect(m_reply, &QNetworkReply::finished, this, &FileDownloader::finishTransfer);
}

bool FileDownloader::statusIsSuccess() const
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return true; // not HTTP, e.g. a file URL
    const int code = status.toInt();
    return code >= 200 && code <= 299;
}

void FileDownloader::receive()
{
    if (!m_continuation) return;
    // The body of an error answer is of no use; it never reaches the disk.
    const bool keep = statusIsSuccess();
    std::array<char, copyChunkBytes> buffer;
    while (m_reply->bytesAvailable() > 0) {
        const qint64 n = m_reply->read(buffer.data(), qint64(buffer.size()));
        if (n <= 0) break;
        if (keep && m_file->write(buffer.data(), n) != n) {
            complete(FileDownloadError::transport(m_file->errorString().toStdString()));
            return;
        }
    }
}

void FileDownloader::reportProgress(qint64 received, qint64 expected)
{
    if (!m_continuation || !m_progress) return;
    // Without a Content-Length the network layer still ends on a made-up
    // received/received; only an announced length gives a fraction.
    if (expected < 1 || !m_reply->header(QNetworkRequest::ContentLengthHeader).isValid()) return;
    // One call per arrival of new bytes; repeats without new bytes are not progress.
    if (received == m_lastReported) return;
    m_lastReported = received;
    m_progress(double(received) / double(expected));
}

void FileDownloader::finishTransfer()
{
    if (!m_continuation) return;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && !statusIsSuccess()) {
        complete(FileDownloadError::http(status.toInt()));
        return;
    }
    if (m_reply->error() != QNetworkReply::NoError) {
        complete(FileDownloadError::transport(m_reply->errorString().toStdString(), m_reply->error()));
        return;
    }
    receive();
    if (!m_continuation) return;
    if (!m_file->flush()) {
        complete(FileDownloadError::transport(m_file->errorString().toStdString()));
        return;
    }
    m_file->close();

    // rename() replaces a file in one step; only what it cannot replace
    // (an empty folder, say) is removed first.
    const std::filesystem::path from = fsPath(m_file->fileName());
    const std::filesystem::path to = fsPath(m_destination);
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(to, ignored);
        error.clear();
        std::filesystem::rename(from, to, error);
    }
    if (error) {
        complete(FileDownloadError::transport(error.message()));
        return;
    }
    m_file->setAutoRemove(false);
    complete(Done{});
}

void FileDownloader::complete(Result<Done, FileDownloadError> outcome)
{
    if (!m_continuation) return;
    Completion done = std::move(*m_continuation);
    m_continuation.reset();

    // From here on this object no longer depends on its owner, so the owner
    // may go away inside `done`.
    if (m_reply) {
        m_reply->disconnect(this);
        if (m_reply->isRunning()) m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    m_file.reset(); // removes the temporary file unless it was moved into place
    setParent(nullptr);
    deleteLater();
    done(std::move(outcome));
}

} // namespace vantor

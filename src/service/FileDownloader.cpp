#include "FileDownloader.h"

#include "NetworkSession.h"
#include "WebRedirect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStorageInfo>

#include <array>
#include <filesystem>
#include <system_error>

namespace vantor {

namespace {

// Bytes the network layer may buffer before it stops reading the socket.
constexpr qint64 replyBufferBytes = 1024 * 1024;
constexpr qint64 copyChunkBytes = 64 * 1024;
constexpr qint64 freeSpaceCheckBytes = 4 * 1024 * 1024;

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

QPointer<FileDownloader> FileDownloader::download(const QNetworkRequest &request, const QString &destination,
                                                 Progress progress, QObject *context, Completion done,
                                                 const Limits &limits)
{
    auto *downloader = new FileDownloader(destination, std::move(progress), std::move(done), limits, context);
    downloader->start(request);
    return downloader;
}

QPointer<FileDownloader> FileDownloader::download(const QNetworkRequest &request, const QString &destination,
                                                 Progress progress, QObject *context, Completion done)
{
    return download(request, destination, std::move(progress), context, std::move(done), Limits{});
}

QString FileDownloader::partialPath(const QString &destination)
{
    return destination + QStringLiteral(".part");
}

FileDownloader::FileDownloader(QString destination, Progress progress, Completion done, const Limits &limits,
                               QObject *parent)
    : QObject(parent), m_destination(std::move(destination)), m_progress(std::move(progress)),
      m_continuation(std::move(done)), m_limits(limits)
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
    if (m_continuation) removePartialFile();
}

void FileDownloader::start(const QNetworkRequest &request)
{
    m_file.setFileName(partialPath(m_destination));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const std::string reason = m_file.errorString().toStdString();
        QMetaObject::invokeMethod(
            this, [this, reason] { complete(FileDownloadError::transport(reason)); }, Qt::QueuedConnection);
        return;
    }
    m_partialMade = true;
    QNetworkRequest followed(request);
    // Each redirect is looked at here too (follow), and ends the transfer
    // when it leaves the web.
    followed.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    followed.setMaximumRedirectsAllowed(m_limits.maxRedirects + 1);
    m_reply = sharedNetworkSession()->get(followed);
    m_reply->setReadBufferSize(replyBufferBytes);
    connect(m_reply, &QNetworkReply::redirected, this, &FileDownloader::follow);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &FileDownloader::checkAnnouncedLength);
    connect(m_reply, &QNetworkReply::readyRead, this, &FileDownloader::receive);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &FileDownloader::reportProgress);
    connect(m_reply, &QNetworkReply::finished, this, &FileDownloader::finishTransfer);
}

void FileDownloader::follow(const QUrl &target)
{
    if (!m_continuation) return;
    if (redirectVerdict(m_reply->url(), target) != RedirectVerdict::Follow) {
        complete(FileDownloadError::redirect(target.toString().toStdString()));
        return;
    }
    if (++m_redirects > m_limits.maxRedirects) {
        complete(FileDownloadError::redirect({}));
        return;
    }
    // What is left (never https to http) the network layer's policy checks.
}

void FileDownloader::checkAnnouncedLength()
{
    // A length past the limits is refused before its body arrives.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!m_continuation || !length.isValid() || !statusIsSuccess()) return;
    if (auto refused = roomFor(length.toLongLong())) complete(std::move(*refused));
}

void FileDownloader::cancel()
{
    complete(FileDownloadError::cancelled());
}

std::optional<FileDownloadError> FileDownloader::roomFor(qint64 more)
{
    if (m_written + more > m_limits.maxBytes) return FileDownloadError::tooLarge(m_limits.maxBytes);
    // The free space is looked up again after every few megabytes.
    if (m_freeChecked < 0 || m_written - m_freeChecked >= freeSpaceCheckBytes) {
        m_free = QStorageInfo(QFileInfo(m_file.fileName()).absolutePath()).bytesAvailable();
        m_freeChecked = m_written;
    }
    if (m_free >= 0 && m_written - m_freeChecked + more > m_free - m_limits.reserveBytes)
        return FileDownloadError::diskFull();
    return std::nullopt;
}

void FileDownloader::removePartialFile()
{
    if (!m_partialMade) return;
    m_file.close();
    QFile::remove(m_file.fileName());
    m_partialMade = false;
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
        if (!keep) continue;
        if (auto refused = roomFor(n)) {
            complete(std::move(*refused));
            return;
        }
        if (m_file.write(buffer.data(), n) != n) {
            complete(FileDownloadError::transport(m_file.errorString().toStdString()));
            return;
        }
        m_written += n;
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
    if (const std::optional<QUrl> target = unfollowedRedirect(*m_reply)) {
        complete(FileDownloadError::redirect(target->toString().toStdString()));
        return;
    }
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
    if (!m_file.flush()) {
        complete(FileDownloadError::transport(m_file.errorString().toStdString()));
        return;
    }
    m_file.close();

    // rename() replaces a file in one step; only what it cannot replace
    // (an empty folder, say) is removed first.
    const std::filesystem::path from = fsPath(m_file.fileName());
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
    m_partialMade = false;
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
    // The partial file goes unless it has taken the destination's place.
    if (!outcome) removePartialFile();
    setParent(nullptr);
    deleteLater();
    done(std::move(outcome));
}

} // namespace vantor

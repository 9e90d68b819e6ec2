#pragma once

#include "FileDownloadError.h"
#include "WebRedirect.h"
#include "Result.h"

#include <QFile>
#include <QNetworkRequest>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace vantor {

// Fetches one file over HTTP straight to disk. The body streams into a
// visible partial file beside the destination (NAME.part), which takes the
// destination's place only once the transfer has succeeded and is removed
// when it fails, is cancelled or is abandoned; nothing of the body is held
// in memory beyond a small buffer. A body stops at a size limit and before
// the disk runs out of space. Redirects are followed a few times, to http
// and https only and never from https to http.
class FileDownloader : public QObject {
    Q_OBJECT

public:
    using Progress = std::function<void(double fraction)>;
    using Completion = std::function<void(Result<Done, FileDownloadError>)>;

    struct Limits {
        qint64 maxBytes = qint64(16) << 30; // as much as a package may unpack to
        int maxRedirects = maxFollowedRedirects;
        // The free space the disk keeps: a download never takes its last bytes.
        qint64 reserveBytes = qint64(1) << 20;
    };

    // Starts the download and returns at once. `progress` gets written/expected
    // on the main thread whenever new bytes arrived and the server announced a
    // length (not clamped: an over-long body yields values above 1). `done` is
    // called exactly once with the first outcome. When `context` is destroyed
    // first, the transfer is abandoned and neither callback runs again. The
    // returned downloader lives until the outcome; cancel() ends it.
    static QPointer<FileDownloader> download(const QNetworkRequest &request, const QString &destination,
                                             Progress progress, QObject *context, Completion done,
                                             const Limits &limits);
    static QPointer<FileDownloader> download(const QNetworkRequest &request, const QString &destination,
                                             Progress progress, QObject *context, Completion done);

    // Where the body goes while it arrives.
    static QString partialPath(const QString &destination);

    // Stops the transfer; `done` gets FileDownloadError::cancelled().
    void cancel();

    ~FileDownloader() override;

private:
    FileDownloader(QString destination, Progress progress, Completion done, const Limits &limits, QObject *parent);
    void start(const QNetworkRequest &request);
    void follow(const QUrl &target);
    void checkAnnouncedLength();
    void removePartialFile();
    void receive();
    void reportProgress(qint64 received, qint64 expected);
    void finishTransfer();
    void complete(Result<Done, FileDownloadError> outcome);
    bool statusIsSuccess() const;
    std::optional<FileDownloadError> roomFor(qint64 more);

    QString m_destination;
    Progress m_progress;
    std::optional<Completion> m_continuation;
    Limits m_limits;
    // The reply belongs to the shared session, which may end first at exit.
    QPointer<QNetworkReply> m_reply;
    QFile m_file;
    bool m_partialMade = false;
    qint64 m_written = 0;
    qint64 m_freeChecked = -1; // m_written when the free space was last looked up
    qint64 m_free = 0;
    int m_redirects = 0;
    qint64 m_lastReported = 0;
};

} // namespace vantor

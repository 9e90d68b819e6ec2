#pragma once

#include "FileDownloadError.h"
#include "Result.h"

#include <QNetworkRequest>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTemporaryFile;

namespace vantor {

// Fetches one file over HTTP straight to disk. The body streams into a
// hidden temporary file beside the destination, which replaces the
// destination only once the transfer has succeeded; nothing of the body is
// held in memory beyond a small buffer.
class FileDownloader : public QObject {
    Q_OBJECT
public:
    using Progress = std::function<void(double fraction)>;
    using Completion = std::function<void(Result<Done, FileDownloadError>)>;

    // Starts the download and returns at once. `progress` gets written/expected
    // on the main thread whenever new bytes arrived and the server announced a
    // length (not clamped: an over-long body yields values above 1). `done` is
    // called exactly once with the first outcome. When `context` is destroyed
    // first, the transfer is abandoned and neither callback runs again.
    static void download(const QNetworkRequest &request, const QString &destination, Progress progress,
                         QObject *context, Completion done);

    ~FileDownloader() override;

private:
    FileDownloader(QString destination, Progress progress, Completion done, QObject *parent);

    void start(const QNetworkRequest &request);
    void receive();
    void reportProgress(qint64 received, qint64 expected);
    void finishTransfer();
    void complete(Result<Done, FileDownloadError> outcome);
    bool statusIsSuccess() const;

    QString m_destination;
    Progress m_progress;
    std::optional<Completion> m_continuation;
    // The reply belongs to the shared session, which may end first at exit.
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QTemporaryFile> m_file;
    qint64 m_lastReported = 0;
};

} // namespace vantor

#pragma once

#include <QNetworkReply>
#include <QtGlobal>

#include <string>

namespace vantor {

// Why a download did not land: an HTTP error status, a failed transfer or
// file operation, a body past the size limit or the disk's free space, a
// redirect that is not followed, or the user's Cancel.
class FileDownloadError {
public:
    enum class Kind { Http, Transport, TooLarge, DiskFull, Redirect, Cancelled };

    static FileDownloadError http(int statusCode);
    static FileDownloadError transport(std::string description,
                                       QNetworkReply::NetworkError code = QNetworkReply::UnknownNetworkError);

    static FileDownloadError tooLarge(qint64 limitBytes);
    static FileDownloadError diskFull();
    // `target` is where the server pointed; empty when there were too many redirects.
    static FileDownloadError redirect(std::string target);
    static FileDownloadError cancelled();

    Kind kind() const { return m_kind; }
    int statusCode() const { return m_statusCode; }
    const std::string &underlyingDescription() const { return m_description; }
    // The network error behind a transport failure; UnknownNetworkError for file errors.
    QNetworkReply::NetworkError networkError() const { return m_networkError; }

    std::string message() const;

private:
    FileDownloadError(Kind kind) : m_kind(kind) {}

    Kind m_kind;
    int m_statusCode = 0;
    qint64 m_limitBytes = 0;
    std::string m_description;
    QNetworkReply::NetworkError m_networkError = QNetworkReply::NoError;
};

} // namespace vantor

#pragma once

#include <QNetworkReply>

#include <string>

namespace vantor {

// Why a download did not land: an HTTP error status, or a failed transfer
// or file operation.
class FileDownloadError {
public:
    enum class Kind { Http, Transport };

    static FileDownloadError http(int statusCode);
    static FileDownloadError transport(std::string description,
                                       QNetworkReply::NetworkError code = QNetworkReply::UnknownNetworkError);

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
    std::string m_description;
    QNetworkReply::NetworkError m_networkError = QNetworkReply::NoError;
};

} // namespace vantor

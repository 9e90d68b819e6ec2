#pragma once

#include <QNetworkReply>
#include <QString>

#include <string>

namespace vantor {

// Why a marketplace API call failed: the server answered with an HTTP error,
// the transfer itself failed, or the answer could not be read.
class NimbaryAPIError {
public:
    enum class Kind { Http, Transport, Decoding };

    static NimbaryAPIError http(int statusCode, std::string body);
    static NimbaryAPIError transport(std::string description,
                                     QNetworkReply::NetworkError code = QNetworkReply::UnknownNetworkError);
    static NimbaryAPIError decoding(std::string description);

    Kind kind() const { return m_kind; }
    int statusCode() const { return m_statusCode; }
    const std::string &body() const { return m_body; }
    // The network or decoder's own description (transport, decoding).
    const std::string &underlyingDescription() const { return m_description; }
    QNetworkReply::NetworkError networkError() const { return m_networkError; }

    // The message shows an error answer's body up to this many characters.
    static constexpr qsizetype maxShownBodyCharacters = 300;
    std::string message() const;

private:
    QString shownBody() const;
    NimbaryAPIError(Kind kind) : m_kind(kind) {}

    Kind m_kind;
    int m_statusCode = 0;
    std::string m_body;
    std::string m_description;
    QNetworkReply::NetworkError m_networkError = QNetworkReply::NoError;
};

} // namespace vantor

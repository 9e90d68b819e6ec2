#pragma once

#include <QNetworkReply>
#include <QtGlobal>

#include <string>

namespace vantor {

// Why a source could not be downloaded from its address: an address not on
// the web, no connection (or one that broke), an HTTP error status, a body
// past the size limit or the memory, a server that fell silent or took too long, a
// redirect that is not followed, an answer that is a web page rather than a
// source, or the user's Cancel. message() is a clause that follows "could not
// be downloaded: " and vantor-cli's "ADDRESS: ".
class HostedSourceError {
public:
    enum class Kind {
        NotWebAddress,
        Connection,
        Http,
        TooLarge,
        OutOfMemory,
        Silent,
        TooSlow,
        Redirect,
        NotASource,
        Cancelled
    };

    // Not an http or https address with a host: nothing was fetched.
    static HostedSourceError notWebAddress();
    static HostedSourceError connection(std::string description,
                                        QNetworkReply::NetworkError code = QNetworkReply::UnknownNetworkError);
    static HostedSourceError http(int statusCode);
    static HostedSourceError tooLarge(qint64 limitBytes);
    // Memory for the body ran out.
    static HostedSourceError outOfMemory();
    // No byte came for `milliseconds`.
    static HostedSourceError silent(qint64 milliseconds);
    // The whole download took longer than `milliseconds`.
    static HostedSourceError tooSlow(qint64 milliseconds);
    // `target` is where the server pointed; empty when there were too many redirects.
    static HostedSourceError redirect(std::string target);
    static HostedSourceError notASource();
    static HostedSourceError cancelled();

    Kind kind() const { return m_kind; }
    int statusCode() const { return m_statusCode; }
    QNetworkReply::NetworkError networkError() const { return m_networkError; }

    std::string message() const;

private:
    explicit HostedSourceError(Kind kind) : m_kind(kind) {}

    Kind m_kind;
    int m_statusCode = 0;
    qint64 m_amount = 0; // bytes or milliseconds
    std::string m_description;
    QNetworkReply::NetworkError m_networkError = QNetworkReply::NoError;
};

} // namespace vantor

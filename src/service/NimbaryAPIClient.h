#pragma once

#include "ADPStatus.h"
#include "NimbaryAPIError.h"
#include "NimbaryResponseDecoder.h"
#include "Result.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace vantor {

// The marketplace's web API: developer registration, ADP status and source
// federation. A light value: make one per call. Each operation sends one
// request and calls `done` once, on the main thread, while `context` lives;
// when `context` is destroyed first the request is aborted and `done` is
// dropped. Neither bodies nor tokens are logged or stored.
class NimbaryAPIClient {
public:
    // The body of a registration answer: "token", else "securityToken".
    using Resp = NimbaryResponseDecoder::Resp;

    // No answer of the API is larger than a few kilobytes; none may hold a request for long.
    struct Limits {
        qint64 maxAnswerBytes = 1024 * 1024;
        int deadlineMs = 30 * 1000;    // the whole request, however the bytes trickle in
        int idleTimeoutMs = 60 * 1000; // no byte at all for this long
    };

    template <typename T>
    using Completion = std::function<void(Result<T, NimbaryAPIError>)>;

    // The base URL the application hands over (its configured one, checked,
    // or the built-in one) and the process-wide session.
    explicit NimbaryAPIClient(QUrl baseURL);
    NimbaryAPIClient(QUrl baseURL, QNetworkAccessManager *session);

    const QUrl &baseURL() const { return m_baseURL; }
    QNetworkAccessManager *session() const { return m_session; }
    const Limits &limits() const { return m_limits; }
    void setLimits(const Limits &limits) { m_limits = limits; }

    // The answer is the short-lived security token.
    void registerDeveloper(const std::string &developerID, const std::string &email, QObject *context,
                           Completion<std::string> done) const;
    void adpStatus(const std::string &adpID, QObject *context, Completion<ADPStatus> done) const;
    // Any 2xx answer is success; its body is ignored.
    void federateSource(const std::string &sourceURL, QObject *context, Completion<Done> done) const;

    // The base URL with each component appended as one percent-encoded path segment.
    QUrl endpoint(const QStringList &components) const;

    // One manager for the whole application, owned by the application object.
    static QNetworkAccessManager *sharedSession();

private:
    void send(const QByteArray &method, const QStringList &path,
              const std::optional<std::map<std::string, std::string>> &body, QObject *context,
              Completion<QByteArray> done) const;

    QUrl m_baseURL;
    QNetworkAccessManager *m_session;
    Limits m_limits;
};

} // namespace vantor

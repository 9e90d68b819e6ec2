#include "NimbaryAPIClient.h"

#include "MarketplaceSettings.h"
#include "NetworkSession.h"
#include "NimbaryResponseDecoder.h"
#include "JsonValue.h"
#include "OrderedJsonWriter.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <simdjson.h>

namespace vantor {

namespace {

constexpr int requestTimeoutMs = 60 * 1000;

std::string textOf(const QByteArray &bytes)
{
    if (!simdjson::validate_utf8(bytes.constData(), size_t(bytes.size()))) return {};
    return bytes.toStdString();
}

} // namespace

NimbaryAPIClient::NimbaryAPIClient(const QString &configuredBaseURL)
    : NimbaryAPIClient(marketplaceBaseURL(configuredBaseURL), sharedSession())
{
}

NimbaryAPIClient::NimbaryAPIClient(QUrl baseURL, QNetworkAccessManager *session)
    : m_baseURL(std::move(baseURL)), m_session(session)
{
}

QNetworkAccessManager *NimbaryAPIClient::sharedSession()
{
    return sharedNetworkSession();
}

QUrl NimbaryAPIClient::endpoint(const QStringList &components) const
{
    QString path = m_baseURL.path(QUrl::FullyEncoded);
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    QStringList encoded;
    for (const QString &component : components) {
        // "/" and "?" inside an ID must not split it or start a query.
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(component));
    }
    QUrl url = m_baseURL;
    url.setPath(path + encoded.join(QLatin1Char('/')), QUrl::StrictMode);
    return url;
}

void NimbaryAPIClient::send(const QByteArray &method, const QStringList &path,
                            const std::optional<std::map<std::string, std::string>> &body, QObject *context,
                            Completion<QByteArray> done) const
{
    // "." and ".." cannot travel as one segment (URLs resolve them), so such
    // an ID would address another resource: refuse it without sending.
    for (const QString &component : path) {
        if (component == QLatin1String(".") || component == QLatin1String("..")) {
            const std::string reason =
                QCoreApplication::translate("NimbaryAPIClient", "\"%1\" cannot be sent as part of a request path")
                    .arg(component)
                    .toStdString();
            QTimer::singleShot(0, context ? context : QCoreApplication::instance(), [done, reason] {
                done(NimbaryAPIError::transport(reason, QNetworkReply::ProtocolInvalidOperationError));
            });
            return;
        }
    }

    QNetworkRequest request(endpoint(path));
    request.setTransferTimeout(requestTimeoutMs);
    request.setRawHeader("Accept", "application/json");

    QByteArray payload;
    if (body) {
        JsonObject object;
        for (const auto &[key, value] : *body) object.emplace(key, JsonValue(value));
        std::string json;
        OrderedJsonWriter::writeTo(JsonValue(std::move(object)), json);
        payload = QByteArray::fromStdString(json);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    }

    // get() and post() rather than a custom verb, so that non-HTTP schemes work too.
    QNetworkReply *reply = method == "GET"    ? m_session->get(request)
                           : method == "POST" ? m_session->post(request, payload)
                                              : m_session->sendCustomRequest(request, method, payload);
    if (context) {
        // Aborting emits finished at once, while the dying context is still
        // connected: cut that connection first so `done` is never called.
        QObject::connect(context, &QObject::destroyed, reply, [reply, context] {
            QObject::disconnect(reply, &QNetworkReply::finished, context, nullptr);
            reply->abort();
        });
    }
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    QObject::connect(reply, &QNetworkReply::finished, context ? context : reply, [reply, done = std::move(done)] {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QByteArray bytes = reply->readAll();
        if (status.isValid()) {
            const int code = status.toInt();
            if (code < 200 || code > 299) {
                done(NimbaryAPIError::http(code, textOf(bytes)));
                return;
            }
        }
        if (reply->error() != QNetworkReply::NoError) {
            done(NimbaryAPIError::transport(reply->errorString().toStdString(), reply->error()));
            return;
        }
        done(bytes);
    });
}

void NimbaryAPIClient::registerDeveloper(const std::string &developerID, const std::string &email,
                                         QObject *context, Completion<std::string> done) const
{
    std::map<std::string, std::string> body{{"developerID", developerID}, {"email", email}};
    send("POST", {QStringLiteral("register")}, body, context,
         [done = std::move(done)](Result<QByteArray, NimbaryAPIError> reply) {
             if (!reply) return done(reply.error());
             auto token = NimbaryResponseDecoder::decodeToken(std::string_view(reply->constData(), reply->size()));
             if (!token) return done(NimbaryAPIError::decoding(token.error().description));
             done(std::move(token).value());
         });
}

void NimbaryAPIClient::adpStatus(const std::string &adpID, QObject *context, Completion<ADPStatus> done) const
{
    send("GET", {QStringLiteral("adps"), QString::fromStdString(adpID)}, std::nullopt, context,
         [done = std::move(done)](Result<QByteArray, NimbaryAPIError> reply) {
             if (!reply) return done(reply.error());
             auto status = NimbaryResponseDecoder::decodeStatus(std::string_view(reply->constData(), reply->size()));
             if (!status) return done(NimbaryAPIError::decoding(status.error().description));
             done(std::move(status).value());
         });
}

void NimbaryAPIClient::federateSource(const std::string &sourceURL, QObject *context, Completion<Done> done) const
{
    std::map<std::string, std::string> body{{"source", sourceURL}};
    send("POST", {QStringLiteral("federate")}, body, context,
         [done = std::move(done)](Result<QByteArray, NimbaryAPIError> reply) {
             if (!reply) return done(reply.error());
             done(Done{});
         });
}

} // namespace vantor

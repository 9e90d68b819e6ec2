#include "NimbaryAPIClient.h"

#include "MarketplaceSettings.h"
#include "NimbaryResponseDecoder.h"
#include "model/JsonValue.h"
#include "model/OrderedJsonWriter.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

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

NimbaryAPIClient::NimbaryAPIClient() : NimbaryAPIClient(marketplaceBaseURL(), sharedSession()) {}

NimbaryAPIClient::NimbaryAPIClient(QUrl baseURL, QNetworkAccessManager *session)
    : m_baseURL(std::move(baseURL)), m_session(session)
{
}

QNetworkAccessManager *NimbaryAPIClient::sharedSession()
{
    static QPointer<QNetworkAccessManager> shared;
    if (!shared) shared = new QNetworkAccessManager(QCoreApplication::instance());
    return shared;
}

QUrl NimbaryAPIClient::endpoint(const QStringList &components) const
{
    QString path = m_baseURL.path(QUrl::FullyEncoded);
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    QStringList encoded;
    for (const QString &component : components) {
        // "." and ".." would climb out of the API's folder, and "/" would
        // split an ID into several segments: every ID stays one segment.
        QByteArray segment = QUrl::toPercentEncoding(component);
        if (segment == "." || segment == "..") segment.replace('.', "%2E");
        encoded << QString::fromLatin1(segment);
    }
    QUrl url = m_baseURL;
    url.setPath(path + encoded.join(QLatin1Char('/')), QUrl::StrictMode);
    return url;
}

void NimbaryAPIClient::send(const QByteArray &method, const QStringList &path,
                            const std::optional<std::map<std::string, std::string>> &body, QObject *context,
                            Completion<QByteArray> done) const
{
    QNetworkRequest request(endpoint(path));
    request.setTransferTimeout(requestTimeoutMs);
    request.setRawHeader("Accept", "application/json");

    QByteArray payload;
    if (body) {
        JsonObject object;
        for (const auto &[key, value] : *body) object.emplace(key, JsonValue(value));
        std::string json;
        OrderedJsonWriter::write(JsonValue(std::move(object)), json);
        payload = QByteArray::fromStdString(json);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    }

    QNetworkReply *reply = body ? m_session->sendCustomRequest(request, method, payload)
                                : m_session->sendCustomRequest(request, method);
    if (context) QObject::connect(context, &QObject::destroyed, reply, &QNetworkReply::abort);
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

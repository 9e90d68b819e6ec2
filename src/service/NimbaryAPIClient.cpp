/*
 * Talks to the marketplace API: each public call builds a path and perhaps a JSON body, hands them
 * to send() and decodes the bytes that come back. send() collects the answer within a size limit,
 * an idle limit and a deadline, and turns what went wrong into one NimbaryAPIError. Errors of
 * send() pass through the public calls unchanged; a body that cannot be decoded becomes a decoding
 * error. The outcome arrives later through `done`, which is dropped when a given context dies
 * first.
 */
#include "NimbaryAPIClient.h"

#include "NetworkSession.h"
#include "NimbaryResponseDecoder.h"
#include "JsonValue.h"
#include "OrderedJsonWriter.h"

#include <QCoreApplication>
#include <QLocale>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <simdjson.h>

#include <memory>

namespace vantor {

namespace {

// Bytes that are not valid UTF-8 give an empty text, so an HTTP error then carries its status code
// alone.
std::string textOf(const QByteArray &bytes)
{
    if (!simdjson::validate_utf8(bytes.constData(), size_t(bytes.size()))) return {};
    return bytes.toStdString();
}

} // namespace

// Takes the shared session, and with it the rule that it is used on the main thread only.
NimbaryAPIClient::NimbaryAPIClient(QUrl baseURL) : NimbaryAPIClient(std::move(baseURL), sharedSession())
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
    // Taken in encoded form, so that escapes in the base path survive. A base path of "/v1" gives
    // the same result as "/v1/".
    QString path = m_baseURL.path(QUrl::FullyEncoded);
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    QStringList encoded;
    for (const QString &component : components) {
        // "/" and "?" inside an ID must not split it or start a query.
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(component));
    }
    QUrl url = m_baseURL;
    // The path is already encoded and is set as such: base "/v1/" with "adps" and "a/b" gives
    // "/v1/adps/a%2Fb". Decoded mode would escape the percent sign once more.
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
            // Reported through the event loop, so that `done` is not called before send() has
            // returned, here as with a real request. With a context as receiver, the call is
            // dropped if that dies first.
            QTimer::singleShot(0, context ? context : QCoreApplication::instance(), [done, reason] {
                done(NimbaryAPIError::transport(reason, QNetworkReply::ProtocolInvalidOperationError));
            });
            return;
        }
    }

    QNetworkRequest request(endpoint(path));
    // Ends a request on which no bytes move for this long. The deadline further down limits the
    // whole exchange, which a slow trickle of bytes could otherwise draw out.
    request.setTransferTimeout(m_limits.idleTimeoutMs);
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
    // The reply is the receiver of this connection, so the connection goes with it and a context
    // that outlives the reply triggers nothing.
    if (context) {
        // Aborting emits finished at once, while the dying context is still
        // connected: cut that connection first so `done` is never called.
        QObject::connect(context, &QObject::destroyed, reply, [reply, context] {
            QObject::disconnect(reply, &QNetworkReply::finished, context, nullptr);
            reply->abort();
        });
    }
    // The answer is read as it comes, up to the limit; past it, or past the
    // deadline, the request ends.
    struct Answer {
        QByteArray body;
        bool tooLarge = false;
        bool late = false;
    };
    // Shared by the handlers below, which run after send() has returned.
    auto answer = std::make_shared<Answer>();
    const qint64 maxBytes = m_limits.maxAnswerBytes;
    const auto readSome = [reply, answer, maxBytes] {
        if (answer->tooLarge || !reply->isOpen()) return;
        // An error's body is read in part: its start is shown.
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const bool success = !status.isValid() || (status.toInt() >= 200 && status.toInt() <= 299);
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A successful answer that announces too much is ended before its body is read. An error
        // answer is not, so that its start can still be shown.
        if (success && length.isValid() && length.toLongLong() > maxBytes) {
            answer->tooLarge = true;
        } else {
            // Asks for one byte more than the limit, which tells a full answer from one too large:
            // with a limit of 10 and 8 bytes held, up to 3 are read, and an 11th byte sets
            // tooLarge.
            answer->body += reply->read(maxBytes + 1 - answer->body.size());
            answer->tooLarge = answer->body.size() > maxBytes;
        }
        // The flag is set before abort(), which emits finished at once: the handler below calls
        // readSome() again, and the flag makes it return.
        if (answer->tooLarge) {
            answer->body.truncate(maxBytes);
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, readSome);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, readSome);
    // `late` is set first for the same reason: the finished handler runs inside abort() and has to
    // find it. The timer is bound to the reply and does not fire once that is deleted.
    QTimer::singleShot(m_limits.deadlineMs, reply, [reply, answer] {
        answer->late = true;
        reply->abort();
    });

    // Deletion waits for the event loop, so the handler connected next can still use the reply.
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    QObject::connect(reply, &QNetworkReply::finished, context ? context : reply,
                     [reply, answer, readSome, maxBytes, deadlineMs = m_limits.deadlineMs, done = std::move(done)] {
        // Fetches what has arrived since the last readyRead. The order of the checks below
        // matters: a status outside 2xx wins over a body that was cut off, and both flags come
        // before reply->error(), which after abort() would only say that the request was
        // cancelled. Schemes without a status skip the first check.
        readSome();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid()) {
            const int code = status.toInt();
            if (code < 200 || code > 299) {
                done(NimbaryAPIError::http(code, textOf(answer->body)));
                return;
            }
        }
        if (answer->tooLarge) {
            done(NimbaryAPIError::transport(
                QCoreApplication::translate("NimbaryAPIClient", "the answer is larger than %1")
                    .arg(QLocale().formattedDataSize(maxBytes, 0, QLocale::DataSizeIecFormat))
                    .toStdString(),
                QNetworkReply::OperationCanceledError));
            return;
        }
        if (answer->late) {
            done(NimbaryAPIError::transport(
                QCoreApplication::translate("NimbaryAPIClient", "the server did not answer within %n second(s)",
                                            nullptr, deadlineMs / 1000)
                    .toStdString(),
                QNetworkReply::TimeoutError));
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            done(NimbaryAPIError::transport(reply->errorString().toStdString(), reply->error()));
            return;
        }
        done(answer->body);
    });
}

void NimbaryAPIClient::registerDeveloper(const std::string &developerID, const std::string &email,
                                         QObject *context, Completion<std::string> done) const
{
    std::map<std::string, std::string> body{{"developerID", developerID}, {"email", email}};
    send("POST", {QStringLiteral("register")}, body, context,
         [done = std::move(done)](Result<QByteArray, NimbaryAPIError> reply) {
             if (!reply) return done(reply.error());
             // The view points into the reply's bytes, which live until this handler returns.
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

// The body of a successful answer is not looked at: that send() reports no error is the whole
// result, and Done carries no data.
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

/*
 * Answers a small marketplace API from memory over the local HTTP server. start builds the archive
 * and only then listens, so m_archive is ready before the first request; handle picks the method
 * for a request by its path and logs the outcome. The ADP id decides what status answers: some ids
 * bring an error, a garbled record or an expired download, and the others go from processing to
 * ready as they are polled. The polls are remembered in m_packages, with m_packageOrder holding
 * the same ids by age to keep the memory bounded.
 */
#include "MarketplaceStandIn.h"

#include "StandInArchive.h"
#include "JsonValue.h"
#include "OrderedJsonWriter.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <simdjson.h>

namespace vantor {

namespace {

constexpr const char *apiPrefix = "/v1/";
constexpr qint64 tokenLifetimeSeconds = 3 * 24 * 60 * 60;
constexpr qint64 downloadLifetimeSeconds = 24 * 60 * 60;

QByteArray jsonBytes(JsonValue value)
{
    std::string text;
    OrderedJsonWriter::writeTo(value, text);
    return QByteArray::fromStdString(text);
}

HttpResponse failure(int status, const char *message)
{
    return HttpResponse::json(status, jsonBytes(JsonObject{{"error", JsonValue(message)}}));
}

std::string timestamp(const QDateTime &moment)
{
    return moment.toUTC().toString(Qt::ISODate).toStdString();
}

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The URL-safe alphabet without "=" padding, the form a JWT requires for its parts.
QByteArray base64url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// The text members of a JSON object body; nothing when the body is not one.
std::optional<std::map<std::string, std::string>> textMembers(const QByteArray &body)
{
    // The parsed object lives in the parser's memory, so the parser has to outlast the loop, and
    // the texts are copied out before it goes.
    simdjson::dom::parser parser;
    simdjson::dom::object object;
    if (parser.parse(body.constData(), size_t(body.size())).get(object) != simdjson::SUCCESS) return std::nullopt;
    std::map<std::string, std::string> members;
    for (auto [key, value] : object) {
        std::string_view text;
        // Members of other types are passed over, so a developerID given as the number 5 counts as
        // missing and the caller answers 400.
        if (value.get(text) == simdjson::SUCCESS) members.emplace(std::string(key), std::string(text));
    }
    return members;
}

} // namespace

MarketplaceStandIn::MarketplaceStandIn(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options)),
      m_server([this](const HttpRequest &request) { return handle(request); }, this)
{
    m_server.setLimits(m_options.http);
    m_signingKey.resize(32);
    // The 32 bytes are filled as 8 numbers of 4 bytes. The key is new for each object, so a
    // token's signature does not match the key of another run.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(m_signingKey.data()), 8);
}

Result<Done, MarketplaceStandIn::StartError> MarketplaceStandIn::start()
{
    auto archive = StandInArchive::build();
    if (!archive) return StartError{archive.error().message()};
    m_archive = std::move(archive).value();
    if (!m_server.listen(m_options.port))
        return StartError{"cannot listen on 127.0.0.1:" + std::to_string(m_options.port) + ": " +
                          m_server.errorString().toStdString()};
    return Done{};
}

QUrl MarketplaceStandIn::baseURL() const
{
    return m_server.url(QLatin1String(apiPrefix));
}

HttpResponse MarketplaceStandIn::handle(const HttpRequest &request)
{
    // Remains the answer if no route below matches.
    HttpResponse response = failure(404, "not found");
    const QByteArray prefix(apiPrefix);
    if (request.path.startsWith(prefix)) {
        // Decoded before it is compared, so an id may contain any character: "adps/a%2Fb" asks for
        // the id "a/b".
        const QString route = QUrl::fromPercentEncoding(request.path.mid(prefix.size()));
        const bool get = request.method == "GET", post = request.method == "POST";
        if (route == QLatin1String("register")) {
            response = post ? registerDeveloper(request) : failure(405, "use POST");
        } else if (route == QLatin1String("federate")) {
            response = post ? federate(request) : failure(405, "use POST");
        } else if (route.startsWith(QLatin1String("adps/")) && route.size() > 5) {
            // 5 is the length of "adps/". The length is checked before status is called, so an id
            // that is too long is never remembered.
            if (route.size() - 5 > m_options.maxIdLength) response = failure(414, "the ADP id is too long");
            else response = get ? status(route.mid(5)) : failure(405, "use GET");
        } else if (route.startsWith(QLatin1String("downloads/")) && route.endsWith(QLatin1String(".zip"))) {
            response = get ? download(route.mid(10)) : failure(405, "use GET");
        }
    }
    // The methods above return to this one place, so refused and unknown requests are logged too.
    // The path is logged as it came, still percent-encoded.
    if (m_options.log) m_options.log(request.method, request.path, response.status);
    return response;
}

QByteArray MarketplaceStandIn::makeToken(const std::string &developerID) const
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QByteArray header = base64url(compact(QJsonObject{{QLatin1String("alg"), QLatin1String("HS256")}, {QLatin1String("typ"), QLatin1String("JWT")}}));
    const QByteArray payload = base64url(compact(QJsonObject{{QLatin1String("iss"), QLatin1String("vantor-marketplace")},
                                                             {QLatin1String("sub"), QString::fromStdString(developerID)},
                                                             {QLatin1String("iat"), now},
                                                             {QLatin1String("exp"), now + tokenLifetimeSeconds}}));
    // The signature covers the two encoded parts with the dot between them, not the JSON behind
    // them, so it has to be made last. HMAC with SHA-256 is what "HS256" in the header announces.
    const QByteArray signature = base64url(
        QMessageAuthenticationCode::hash(header + '.' + payload, m_signingKey, QCryptographicHash::Sha256));
    return header + '.' + payload + '.' + signature;
}

HttpResponse MarketplaceStandIn::registerDeveloper(const HttpRequest &request)
{
    const auto members = textMembers(request.body);
    if (!members || !members->count("developerID") || !members->count("email"))
        return failure(400, "expected a JSON object with the texts developerID and email");
    // Trimmed before the test for empty, so a developerID of blanks is refused and " dev1 " gets a
    // token for "dev1". Of the email only its presence as a text is checked.
    const std::string developerID = QString::fromStdString(members->at("developerID")).trimmed().toStdString();
    if (developerID.empty()) return failure(400, "developerID is required");
    return HttpResponse::json(200, jsonBytes(JsonObject{{"token", JsonValue(makeToken(developerID).toStdString())}}));
}

HttpResponse MarketplaceStandIn::federate(const HttpRequest &request)
{
    const auto members = textMembers(request.body);
    if (!members || !members->count("source")) return failure(400, "expected a JSON object with the text source");
    // StrictMode makes a malformed address invalid instead of mending it, and isRelative catches
    // one without a scheme, such as "apps/source.json". The source is only checked here, not
    // fetched or stored.
    const QUrl source(QString::fromStdString(members->at("source")), QUrl::StrictMode);
    if (!source.isValid() || source.isRelative()) return failure(400, "source must be an absolute URL");
    return HttpResponse::empty(204);
}

HttpResponse MarketplaceStandIn::status(const QString &id)
{
    if (id.startsWith(QLatin1String("error"))) {
        bool ok = false;
        // The code follows "error" and one separator: "error-503" answers 503. "error",
        // "error-abc" and "error-200" give 500, having no number from 400 to 599. These ids return
        // before m_packages is touched.
        const int code = id.mid(6).toInt(&ok);
        return failure(ok && code >= 400 && code <= 599 ? code : 500, "the stand-in was asked to fail");
    }
    if (id == QLatin1String("garbled"))
        return HttpResponse::json(200, R"({"id": "garbled", "created": "last Tuesday"})");

    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Leaves a known id's entry as it is, so created is set at the first poll only and stays the
    // same in later answers.
    auto [entry, added] = m_packages.try_emplace(id);
    Package &package = entry->second;
    if (added) {
        package.created = now.addSecs(-3600);
        m_packageOrder.push_back(id);
        // The id first seen longest ago goes, however recently it was polled. With a limit of 2,
        // asking for a, b and c drops a, and a later poll of a starts counting from nothing.
        if (m_packageOrder.size() > m_options.rememberedIds) {
            m_packages.erase(m_packageOrder.front());
            m_packageOrder.pop_front();
        }
    }
    // Counted before the comparison below: with processingPolls at 2, the first two polls say
    // processing and the third says ready; with 0 the first one is ready.
    ++package.polls;

    // The id is encoded because it may hold a "/" or a blank, and handle decodes it again when the
    // download is asked for. baseURL ends in "/", so the relative path is added after "/v1/" and
    // does not replace it.
    const std::string downloadURL =
        baseURL().resolved(QUrl(QStringLiteral("downloads/") + QString::fromLatin1(QUrl::toPercentEncoding(id)) +
                                QStringLiteral(".zip")))
            .toString(QUrl::FullyEncoded)
            .toStdString();
    // operationID is the start of a hash of the id, so it is the same in each answer for that id
    // without being stored.
    JsonObject record{{"id", JsonValue(id.toStdString())},
                      {"created", JsonValue(timestamp(package.created))},
                      {"operationID", JsonValue("op-" + QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha1)
                                                            .toHex()
                                                            .left(12)
                                                            .toStdString())}};
    // Ready from the first poll, whatever processingPolls says, with an expiration 10 minutes in
    // the past. The download address is still given.
    if (id.startsWith(QLatin1String("expired"))) {
        record.emplace("status", JsonValue("ready"));
        record.emplace("updated", JsonValue(timestamp(package.created)));
        record.emplace("downloadExpired", JsonValue(true));
        record.emplace("downloadExpiration", JsonValue(timestamp(now.addSecs(-600))));
        record.emplace("downloadURL", JsonValue(downloadURL));
    } else if (package.polls <= m_options.processingPolls) {
        record.emplace("status", JsonValue("processing"));
        record.emplace("updated", JsonValue(timestamp(now)));
        record.emplace("downloadExpired", JsonValue(false));
    } else {
        record.emplace("status", JsonValue("ready"));
        record.emplace("updated", JsonValue(timestamp(now)));
        record.emplace("downloadExpired", JsonValue(false));
        // Counted from the current poll, so each new answer moves the expiration on to 24 hours
        // ahead.
        record.emplace("downloadExpiration", JsonValue(timestamp(now.addSecs(downloadLifetimeSeconds))));
        record.emplace("downloadURL", JsonValue(downloadURL));
    }
    return HttpResponse::json(200, jsonBytes(JsonValue(std::move(record))));
}

HttpResponse MarketplaceStandIn::download(const QString &name)
{
    // The name still has its ".zip", so 4 characters or fewer means there is no id. Any other name
    // gets the same archive, whether or not its id was ever polled.
    if (name.size() <= 4) return failure(404, "not found");
    HttpResponse response;
    response.contentType = "application/zip";
    response.body = m_archive;
    return response;
}

} // namespace vantor

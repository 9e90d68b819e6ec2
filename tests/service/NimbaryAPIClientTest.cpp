/*
 * Drives NimbaryAPIClient over real local connections and checks both the requests it sends and
 * how it turns answers into values or Transport, Http and Decoding errors. A fixture test puts the
 * next reply into `answer`, starts a call with an Outcome's callback, then runs the event loop
 * through wait(). The server reads `answer` when a request comes in and records that request, so
 * `answer` has to be set before the call and left alone until wait() returns. The settings test at
 * the end works without the fixture and builds its client from the stored preference.
 */
#include "ServiceTestSupport.h"

#include "NimbaryAPIClient.h"
#include "Preferences.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

using StatusOutcome = Outcome<Result<ADPStatus, NimbaryAPIError>>;
using TokenOutcome = Outcome<Result<std::string, NimbaryAPIError>>;
using DoneOutcome = Outcome<Result<Done, NimbaryAPIError>>;

// Shifts the parsed time to UTC, so an expected value can be written with Z whatever offset the
// record under test used.
QDateTime utc(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toUTC();
}

class NimbaryAPIClientTest : public ::testing::Test {
protected:
    // The lambda returns a copy of `answer` as it stands at request time, so assigning to the
    // member changes the next reply without touching the server. The base URL has no trailing
    // slash here, while other tests pass one; the client has to join paths correctly onto both.
    NimbaryAPIClientTest()
        : server([this](const HttpRequest &) { return answer; }),
          client(server.url(QStringLiteral("/api/v1")), NimbaryAPIClient::sharedSession())
    {
    }

    // Sends one adpStatus call that is answered with 200 and this body. With the status fixed at
    // 200, the result shows how the client decodes the body.
    Result<ADPStatus, NimbaryAPIError> statusFor(const QByteArray &body)
    {
        answer = HttpResponse::json(200, body);
        StatusOutcome outcome;
        client.adpStatus("42", &context, outcome.callback());
        EXPECT_TRUE(outcome.wait());
        return *outcome.result;
    }

    // The registration counterpart of statusFor(). The developer ID and email are fillers, since
    // its callers look only at how the token is picked from the body.
    Result<std::string, NimbaryAPIError> tokenFor(const QByteArray &body)
    {
        answer = HttpResponse::json(200, body);
        TokenOutcome outcome;
        client.registerDeveloper("DEV", "dev@example.org", &context, outcome.callback());
        EXPECT_TRUE(outcome.wait());
        return *outcome.result;
    }

    // Declaration order matters: the server's lambda reads `answer`, and the client's constructor
    // argument calls server.url(), so both must exist first. Destruction runs the other way, so
    // `context` goes first and takes any callback still pending with it.
    HttpResponse answer = HttpResponse::empty(204);
    RecordingServer server;
    NimbaryAPIClient client;
    QObject context;
};

// A body that is not a JSON object gives an empty object, so comparisons with expected members
// fail instead of crashing. Comparing parsed objects also keeps the tests independent of key order
// and spacing.
QJsonObject jsonBody(const HttpRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// Makes four calls but expects three recorded requests, because the ".." ID has to be turned down
// before anything is sent.
TEST_F(NimbaryAPIClientTest, RequestsCarryMethodPathHeadersAndBody)
{
    answer = HttpResponse::json(200, R"({"token": "t"})");
    TokenOutcome token;
    client.registerDeveloper("DEV-1", "dev@example.org", &context, token.callback());
    ASSERT_TRUE(token.wait());

    // An ID with a space, slashes and dots shows the escaping: the space becomes %20 and each
    // slash %2F, while the dots stay as they are because they no longer form a segment of their
    // own.
    answer = HttpResponse::json(200, "{}");
    StatusOutcome status;
    client.adpStatus("A 1/../b", &context, status.callback());
    ASSERT_TRUE(status.wait());
    StatusOutcome dots; // would climb to the parent resource
    client.adpStatus("..", &context, dots.callback());
    ASSERT_TRUE(dots.wait());
    ASSERT_FALSE(dots.result->ok());
    // Percent-encoding cannot help here, as dots are not escaped. The client reports the refusal
    // as a Transport error, although no connection was involved.
    EXPECT_EQ(dots.result->error().kind(), NimbaryAPIError::Kind::Transport);

    answer = HttpResponse::empty(204);
    DoneOutcome federated;
    client.federateSource("https://example.org/source.json", &context, federated.callback());
    ASSERT_TRUE(federated.wait());

    // Proves that ".." never reached the server. The fixed indexes below rely on this count and on
    // each call having been waited for before the next began.
    ASSERT_EQ(server.requests.size(), 3u);
    const HttpRequest &reg = server.requests[0];
    EXPECT_EQ(reg.method, "POST");
    EXPECT_EQ(reg.path, "/api/v1/register");
    EXPECT_EQ(reg.header("accept"), "application/json");
    EXPECT_EQ(reg.header("content-type"), "application/json");
    EXPECT_EQ(jsonBody(reg), (QJsonObject{{"developerID", "DEV-1"}, {"email", "dev@example.org"}}));

    // The ID stays one path segment, whatever it contains.
    const HttpRequest &get = server.requests[1];
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.path, "/api/v1/adps/A%201%2F..%2Fb");
    EXPECT_EQ(get.header("accept"), "application/json");
    // A GET has no body, so it must not announce a content type either.
    EXPECT_TRUE(get.header("content-type").isEmpty());
    EXPECT_TRUE(get.body.isEmpty());

    const HttpRequest &fed = server.requests[2];
    EXPECT_EQ(fed.method, "POST");
    EXPECT_EQ(fed.path, "/api/v1/federate");
    EXPECT_EQ(fed.header("content-type"), "application/json");
    EXPECT_EQ(jsonBody(fed), (QJsonObject{{"source", "https://example.org/source.json"}}));
}

// Walks the edges of the 2xx range with federateSource, which needs nothing from the body, so the
// status alone decides. 204 and 299 succeed, 302 and 404 fail.
TEST_F(NimbaryAPIClientTest, StatusCodesOutside2xxAreHttpErrorsWithTheBody)
{
    struct Case {
        int status;
        QByteArray body;
        const char *message; // nullptr: success
    };
    // The message is the status followed by the body as text. For 404 with "no such source" that
    // gives "HTTP 404: no such source"; an empty or undecodable body leaves nothing after the
    // colon and space.
    const Case cases[] = {
        {204, "", nullptr},
        {200, "not json at all", nullptr}, // federation ignores the body
        {299, "", nullptr},
        {404, "no such source", "Nimbary API returned HTTP 404: no such source"},
        {500, "", "Nimbary API returned HTTP 500: "},
        {503, "\xff\xfe broken", "Nimbary API returned HTTP 503: "}, // not UTF-8: empty text
        {302, "", "Nimbary API returned HTTP 302: "},                 // a redirect with nowhere to go
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        answer = HttpResponse::json(c.status, c.body);
        DoneOutcome outcome;
        client.federateSource("https://example.org/s.json", &context, outcome.callback());
        ASSERT_TRUE(outcome.wait());
        if (!c.message) {
            // The streamed error() is evaluated only when the expectation fails, so it is not
            // asked of a successful result.
            EXPECT_TRUE(outcome.result->ok()) << outcome.result->error().message();
            continue;
        }
        ASSERT_FALSE(outcome.result->ok());
        EXPECT_EQ(outcome.result->error().kind(), NimbaryAPIError::Kind::Http);
        EXPECT_EQ(outcome.result->error().statusCode(), c.status);
        EXPECT_EQ(outcome.result->error().message(), c.message);
    }

    // The status check comes before decoding.
    answer = HttpResponse::json(401, R"({"token": "t"})");
    // This body would yield the token "t" under a 200. Under 401 it must come back as error text
    // instead.
    TokenOutcome token;
    client.registerDeveloper("DEV", "", &context, token.callback());
    ASSERT_TRUE(token.wait());
    ASSERT_FALSE(token.result->ok());
    EXPECT_EQ(token.result->error().message(), R"(Nimbary API returned HTTP 401: {"token": "t"})");
}

// Covers both ends of a failed transfer: no connection at all, and a connection lost halfway
// through a reply whose status was already 200.
TEST_F(NimbaryAPIClientTest, FailedTransfersAreTransportErrors)
{
    // closedPort() binds a free port and releases it again, so connecting there is refused at once
    // rather than timing out.
    NimbaryAPIClient refused(QUrl(QStringLiteral("http://127.0.0.1:%1/v1/").arg(closedPort())),
                             NimbaryAPIClient::sharedSession());
    StatusOutcome noServer;
    refused.adpStatus("1", &context, noServer.callback());
    ASSERT_TRUE(noServer.wait());
    ASSERT_FALSE(noServer.result->ok());
    EXPECT_EQ(noServer.result->error().kind(), NimbaryAPIError::Kind::Transport);
    EXPECT_EQ(noServer.result->error().networkError(), QNetworkReply::ConnectionRefusedError);
    // The full message is a fixed prefix plus the underlying description. The next check keeps
    // that description from being empty, which this comparison alone would accept.
    EXPECT_EQ(noServer.result->error().message(), "Network error: " + noServer.result->error().underlyingDescription());
    EXPECT_FALSE(noServer.result->error().underlyingDescription().empty());

    // A 200 whose body stops short of its announced length.
    answer = HttpResponse::json(200, R"({"id": "42", "status": "ready", "padding": "............"})");
    // The cut-off must win over both the 200 status and decoding: a partial body is a Transport
    // error, not a Decoding one.
    answer.closeAfterBytes = 10;
    StatusOutcome cut;
    client.adpStatus("42", &context, cut.callback());
    ASSERT_TRUE(cut.wait());
    ASSERT_FALSE(cut.result->ok());
    EXPECT_EQ(cut.result->error().kind(), NimbaryAPIError::Kind::Transport);
}

// A file URL produces a reply without any HTTP status. The client must treat the missing status as
// success and go on to decode, not read it as a code outside 2xx.
TEST_F(NimbaryAPIClientTest, AnAnswerThatIsNotHttpCountsAsSuccess)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("adps")));
    // The file lies where the client's relative path adps/42 lands under the base folder. It is
    // closed before the call so that the written bytes are flushed to disk.
    QFile record(dir.filePath(QStringLiteral("adps/42")));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.write(R"({"status": "ready"})");
    record.close();

    NimbaryAPIClient local(QUrl::fromLocalFile(dir.path() + QLatin1Char('/')), NimbaryAPIClient::sharedSession());
    StatusOutcome outcome;
    local.adpStatus("42", &context, outcome.callback());
    ASSERT_TRUE(outcome.wait());
    ASSERT_TRUE(outcome.result->ok()) << outcome.result->error().message();
    EXPECT_EQ((*outcome.result)->status, "ready");
}

// Also shows that unknown members such as "extra" are ignored, and that offsets are honoured:
// 13:30+01:00 equals 12:30Z, and midnight at -05:00 equals 05:00Z.
TEST_F(NimbaryAPIClientTest, StatusRecordDecodesEveryField)
{
    auto status = statusFor(R"({
        "id": "42", "status": "ready",
        "created": "2025-03-01T12:00:00Z", "updated": "2025-03-01T13:30:00+01:00",
        "operationID": "op-7", "downloadExpiration": "2025-03-08T00:00:00-05:00",
        "downloadExpired": false, "downloadURL": "https://cdn.example/42.zip", "extra": [1, 2]
    })");
    ASSERT_TRUE(status.ok()) << status.error().message();
    ADPStatus expected;
    expected.id = "42";
    expected.status = "ready";
    expected.created = utc("2025-03-01T12:00:00Z");
    expected.updated = utc("2025-03-01T12:30:00Z");
    expected.operationID = "op-7";
    expected.downloadExpiration = utc("2025-03-08T05:00:00Z");
    expected.downloadExpired = false;
    expected.downloadURL = "https://cdn.example/42.zip";
    EXPECT_EQ(*status, expected);
}

// An explicit null counts the same as a missing key for every field, including all three spellings
// of the download URL, so both bodies must equal a default-constructed ADPStatus.
TEST_F(NimbaryAPIClientTest, MissingAndNullFieldsStayAbsent)
{
    for (const char *body : {"{}", R"({"id": null, "status": null, "created": null, "updated": null,
                                        "operationID": null, "downloadExpiration": null,
                                        "downloadExpired": null, "downloadURL": null, "downloadUrl": null,
                                        "url": null})"}) {
        SCOPED_TRACE(body);
        auto status = statusFor(body);
        ASSERT_TRUE(status.ok()) << status.error().message();
        EXPECT_EQ(*status, ADPStatus{});
    }
}

// The keys are tried in the order downloadURL, downloadUrl, url, and the first one holding a
// non-null value wins. An empty string is a value, so it ends the search and is returned as it is.
TEST_F(NimbaryAPIClientTest, DownloadURLFallsBackOnlyOnMissingOrNull)
{
    struct Case {
        const char *body;
        std::optional<std::string> url;
    };
    const Case cases[] = {
        {R"({"downloadUrl": "b"})", "b"},
        {R"({"url": "c"})", "c"},
        {R"({"downloadURL": null, "url": "c"})", "c"},
        {R"({"downloadURL": null, "downloadUrl": null, "url": "c"})", "c"},
        {R"({"downloadURL": "a", "downloadUrl": "b", "url": "c"})", "a"},
        {R"({"downloadUrl": "b", "url": "c"})", "b"},
        {R"({"downloadURL": ""})", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        auto status = statusFor(c.body);
        ASSERT_TRUE(status.ok()) << status.error().message();
        EXPECT_EQ(status->downloadURL, c.url);
    }
}

// One bad field fails the whole record instead of being dropped. Dates need the T separator, a
// zone, whole seconds and in-range parts, so month 13 and hour 24 are both refused.
TEST_F(NimbaryAPIClientTest, MalformedStatusRecordsFailToDecode)
{
    const char *bodies[] = {
        R"({"created": "2025-03-01T12:00:00.123Z"})", // fractional seconds
        R"({"created": "2025-03-01T12:00:00"})",      // no zone
        R"({"updated": "2025-03-01 12:00:00Z"})",
        R"({"updated": "2025-03-01"})",
        R"({"downloadExpiration": "2025-13-01T12:00:00Z"})",
        R"({"downloadExpiration": "2025-03-01T24:00:00Z"})",
        R"({"created": 1740830400})",
        R"({"downloadExpired": "true"})",
        R"({"id": 42})",
        R"({"status": ["ready"]})",
        R"({"downloadURL": 7, "url": "c"})", // a malformed key is not skipped
        R"({"downloadUrl": false, "url": "c"})",
        R"([])",
        R"("ready")",
        R"(not json)",
        R"()",
    };
    for (const char *body : bodies) {
        SCOPED_TRACE(body);
        auto status = statusFor(body);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().kind(), NimbaryAPIError::Kind::Decoding);
        // Comparing against the error's own description pins only the prefix here; the exact
        // descriptions are checked in the next test.
        EXPECT_EQ(status.error().message(),
                  "Could not parse the Nimbary API response: " + status.error().underlyingDescription());
        EXPECT_FALSE(status.error().underlyingDescription().empty());
    }
}

// A problem inside the object starts with the quoted key, then says what was expected and, for a
// wrong type, what was found. A wrong top level has no key to name.
TEST_F(NimbaryAPIClientTest, UndecodableAnswersSayWhichKeyAndWhatWasWrong)
{
    const std::pair<const char *, std::string> cases[] = {
        {R"({"id": 42})", "\"id\": expected a string, found a number"},
        {R"({"downloadExpired": "true"})", "\"downloadExpired\": expected a boolean, found a string"},
        {R"({"created": 1740830400})", "\"created\": expected an ISO 8601 date-time string, found a number"},
        {R"({"updated": "2025-03-01"})", "\"updated\": expected an ISO 8601 date-time with a time zone and whole "
                                          "seconds, such as 2025-03-01T12:00:00Z"},
        {R"([])", "expected a JSON object at the top level, found an array"},
    };
    for (const auto &[body, description] : cases) {
        SCOPED_TRACE(body);
        auto status = statusFor(body);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().underlyingDescription(), description);
    }
}

// Follows the same rule as the download URL: only a missing or null "token" falls back to
// "securityToken", so an empty token is returned even when "s" is available.
TEST_F(NimbaryAPIClientTest, RegistrationPrefersTokenOverSecurityToken)
{
    struct Case {
        const char *body;
        const char *token;
    };
    const Case cases[] = {
        {R"({"securityToken": "s"})", "s"},
        {R"({"token": "t", "securityToken": "s"})", "t"},
        {R"({"token": "", "securityToken": "s"})", ""},
        {R"({"token": null, "securityToken": "s"})", "s"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        auto token = tokenFor(c.body);
        ASSERT_TRUE(token.ok()) << token.error().message();
        EXPECT_EQ(*token, c.token);
    }

    // Unlike a status record, where absent fields are fine, a registration without either token is
    // a Decoding error with its own fixed description.
    for (const char *body : {"{}", R"({"token": null, "securityToken": null})"}) {
        SCOPED_TRACE(body);
        auto token = tokenFor(body);
        ASSERT_FALSE(token.ok());
        EXPECT_EQ(token.error().kind(), NimbaryAPIError::Kind::Decoding);
        EXPECT_EQ(token.error().message(), "Could not parse the Nimbary API response: No token in response");
    }
    // A token of the wrong type is an error in either key, as is a body that is an array or not
    // JSON at all.
    for (const char *body : {R"({"token": 5})", R"({"securityToken": true})", "[]", "<html>"}) {
        SCOPED_TRACE(body);
        auto token = tokenFor(body);
        ASSERT_FALSE(token.ok());
        EXPECT_EQ(token.error().kind(), NimbaryAPIError::Kind::Decoding);
    }
}

// The context object bounds the callback's life: once it is destroyed, the answer must be dropped.
// Callers rely on this when the callback refers to objects that go away with the context.
TEST_F(NimbaryAPIClientTest, NoCallbackOnceTheContextIsGone)
{
    answer = HttpResponse::json(200, "{}");
    auto owner = std::make_unique<QObject>();
    StatusOutcome outcome;
    client.adpStatus("42", owner.get(), outcome.callback());
    // Destroyed before the event loop runs again, so the request is still under way when its
    // context disappears.
    owner.reset();
    // A later call's answer arrives after anything the first could have done.
    StatusOutcome later;
    client.adpStatus("43", &context, later.callback());
    ASSERT_TRUE(later.wait());
    EXPECT_EQ(outcome.calls, 0);
}


} // namespace

// Checks the pure conversion and the stored preference side by side, then sends a request to the
// configured address.
TEST(NimbaryAPIClientSettings, TheConfiguredBaseURLWhenItIsAbsoluteElseTheHTTPSDefault)
{
    const QUrl builtIn{QLatin1String(Preferences::defaultMarketplaceBaseURL)};
    EXPECT_EQ(builtIn.scheme(), QStringLiteral("https"));
    // Surrounding white space is trimmed before parsing. Being absolute is not enough, as the file
    // URL shows: it falls back to the default, while both http and https are taken.
    const std::pair<QString, QUrl> cases[] = {
        {QString(), builtIn},
        {QStringLiteral("   "), builtIn},
        {QStringLiteral("not a url"), builtIn},
        {QStringLiteral("/stand-in/v1/"), builtIn},
        {QStringLiteral("file:///tmp/v1/"), builtIn},
        {QStringLiteral("http://127.0.0.1:8080/stand-in/v1/"), QUrl(QStringLiteral("http://127.0.0.1:8080/stand-in/v1/"))},
        {QStringLiteral(" https://api.example.org/v2/\n"), QUrl(QStringLiteral("https://api.example.org/v2/"))},
    };
    for (const auto &[configured, url] : cases) {
        SCOPED_TRACE(configured.toStdString());
        EXPECT_EQ(Preferences::marketplaceBaseURLFrom(configured), url);
        // Stores the raw text, untrimmed, so the getter has to apply the same rules as
        // marketplaceBaseURLFrom() when it reads it back.
        Preferences::open()->setValue(Preferences::marketplaceBaseURLKey(), configured);
        EXPECT_EQ(Preferences::marketplaceAPIBaseURL(), url);
    }

    // A client made from the configured text talks to whatever it names.
    RecordingServer server([](const HttpRequest &) { return HttpResponse::json(200, R"({"status": "ready"})"); });
    QObject context;
    StatusOutcome outcome;
    Preferences::open()->setValue(Preferences::marketplaceBaseURLKey(), server.url(QStringLiteral("/stand-in/v1/")).toString());
    // The preference is read here, so it must be written first. The client is a temporary that is
    // gone at the end of this statement, so the call must complete without it.
    NimbaryAPIClient(Preferences::marketplaceAPIBaseURL()).adpStatus("7", &context, outcome.callback());
    ASSERT_TRUE(outcome.wait());
    ASSERT_TRUE(outcome.result->ok()) << outcome.result->error().message();
    EXPECT_EQ((*outcome.result)->status, "ready");
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_EQ(server.requests[0].path, "/stand-in/v1/adps/7");
    // Clears the key so that the address of this test's server does not stay behind in the
    // preferences.
    Preferences::open()->remove(Preferences::marketplaceBaseURLKey());
}

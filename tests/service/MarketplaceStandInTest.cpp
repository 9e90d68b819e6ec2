#include "ServiceTestSupport.h"

#include "MarketplaceStandIn.h"
#include "FileDownloader.h"
#include "NimbaryAPIClient.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

class MarketplaceStandInTest : public ::testing::Test {
protected:
    MarketplaceStandInTest() : standIn(MarketplaceStandIn::Options{})
    {
        auto started = standIn.start();
        // An EXPECT because the ASSERT macros return from the function, which a constructor does
        // not allow. The message is read just in the failed case, where there is an error to read.
        EXPECT_TRUE(started.ok()) << (started.ok() ? "" : started.error().message());
    }

    // Turns the asynchronous call into a blocking one: wait() holds until the callback has stored
    // a result, which is then copied out. Each call is one poll and moves an ordinary id forward.
    Result<ADPStatus, NimbaryAPIError> status(const std::string &id)
    {
        Outcome<Result<ADPStatus, NimbaryAPIError>> outcome;
        client().adpStatus(id, &context, outcome.callback());
        EXPECT_TRUE(outcome.wait());
        return *outcome.result;
    }

    // Returns a new client each time. Callers use it as a temporary that is gone before they wait,
    // so an answer has to reach its callback without that object.
    NimbaryAPIClient client() const { return NimbaryAPIClient(standIn.baseURL(), NimbaryAPIClient::sharedSession()); }

    QString unzip(const QStringList &arguments)
    {
        QProcess process;
        // The arguments go to the program as a list and no shell is involved, so paths need no
        // quoting.
        process.start(QStringLiteral("/usr/bin/unzip"), arguments);
        EXPECT_TRUE(process.waitForFinished());
        EXPECT_EQ(process.exitCode(), 0);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    MarketplaceStandIn standIn;
    QObject context;
};

TEST_F(MarketplaceStandInTest, RegisterStatusDownloadFederateCycle)
{
    Outcome<Result<std::string, NimbaryAPIError>> registered;
    client().registerDeveloper("DEV-1", "dev@example.org", &context, registered.callback());
    ASSERT_TRUE(registered.wait());
    ASSERT_TRUE(registered.result->ok()) << registered.result->error().message();

    // A JWT whose payload expires a few days ahead.
    const QList<QByteArray> parts = QByteArray::fromStdString(**registered.result).split('.');
    // A JWT is header, payload and signature joined by dots. The second part is read below; the
    // signature is not checked.
    ASSERT_EQ(parts.size(), 3);
    // JWT parts use the URL alphabet of Base64 and leave out the "=" padding, so both options are
    // needed to decode them.
    const QJsonObject claims = QJsonDocument::fromJson(QByteArray::fromBase64(
        parts[1], QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)).object();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    ASSERT_TRUE(claims.value("exp").isDouble());
    // The expiry must lie between 172,800 and 604,800 seconds ahead, that is two to seven days.
    // The wide window keeps the test independent of the exact lifetime and of the clock moving on.
    EXPECT_GT(claims.value("exp").toInteger(), now + 2 * 86400);
    EXPECT_LT(claims.value("exp").toInteger(), now + 7 * 86400);

    auto first = status("1234");
    ASSERT_TRUE(first.ok()) << first.error().message();
    EXPECT_EQ(first->id, "1234");
    EXPECT_EQ(first->status, "processing");
    // There is no link to offer while the package is processing; it appears with the second poll,
    // together with its expiration.
    EXPECT_FALSE(first->downloadURL);
    EXPECT_TRUE(first->created);

    auto ready = status("1234");
    ASSERT_TRUE(ready.ok()) << ready.error().message();
    EXPECT_EQ(ready->status, "ready");
    EXPECT_EQ(ready->downloadExpired, false);
    ASSERT_TRUE(ready->downloadExpiration);
    EXPECT_GT(*ready->downloadExpiration, QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(ready->downloadURL);
    const QUrl downloadURL(QString::fromStdString(*ready->downloadURL));
    // The link has to lead back to this machine, otherwise the download below would leave the
    // loopback interface.
    EXPECT_EQ(downloadURL.host(), QStringLiteral("127.0.0.1"));

    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("1234.zip"));
    Outcome<Result<Done, FileDownloadError>> downloaded;
    std::vector<double> fractions;
    FileDownloader::download(QNetworkRequest(downloadURL), zip, [&](double f) { fractions.push_back(f); },
                             &context, downloaded.callback());
    ASSERT_TRUE(downloaded.wait());
    ASSERT_TRUE(downloaded.result->ok()) << downloaded.result->error().message();
    // The last progress report must be the whole file, not merely something close to it.
    EXPECT_DOUBLE_EQ(fractions.back(), 1.0);
    // -Z1 lists one entry name per line. Splitting and comparing whole lines means that a manifest
    // inside a subfolder would not pass for the one at the top.
    EXPECT_TRUE(unzip({QStringLiteral("-Z1"), zip}).split('\n').contains(QStringLiteral("manifest.json")));
    // -p writes the entry's contents to standard output without any headings, so the output can be
    // parsed as JSON directly.
    const QJsonObject manifest =
        QJsonDocument::fromJson(unzip({QStringLiteral("-p"), zip, QStringLiteral("manifest.json")}).toUtf8()).object();
    EXPECT_EQ(manifest.value("shortVersionString").toString(), QStringLiteral("1.2.0"));
    EXPECT_EQ(manifest.value("bundleVersion").toString(), QStringLiteral("42"));

    Outcome<Result<Done, NimbaryAPIError>> federated;
    client().federateSource("https://example.org/source.json", &context, federated.callback());
    ASSERT_TRUE(federated.wait());
    EXPECT_TRUE(federated.result->ok()) << federated.result->error().message();
}

TEST_F(MarketplaceStandInTest, CanBeAskedForExpiredErrorAndGarbledAnswers)
{
    // The id selects the answer. This one has a download expiration in the past on its very first
    // poll, without a "processing" step before it.
    auto expired = status("expired-9");
    ASSERT_TRUE(expired.ok()) << expired.error().message();
    EXPECT_EQ(expired->downloadExpired, true);
    ASSERT_TRUE(expired->downloadExpiration);
    EXPECT_LT(*expired->downloadExpiration, QDateTime::currentDateTimeUtc());

    // The number after "error-" comes back as the HTTP status, and the client must report it as an
    // Http error with that code.
    auto failed = status("error-503");
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().kind(), NimbaryAPIError::Kind::Http);
    EXPECT_EQ(failed.error().statusCode(), 503);

    auto garbled = status("garbled");
    ASSERT_FALSE(garbled.ok());
    // The kind separates an answer that arrived but could not be understood from one with an error
    // status.
    EXPECT_EQ(garbled.error().kind(), NimbaryAPIError::Kind::Decoding);

    Outcome<Result<std::string, NimbaryAPIError>> rejected;
    // A developer id of nothing but spaces and an empty address are turned down with 400.
    client().registerDeveloper("  ", "", &context, rejected.callback());
    ASSERT_TRUE(rejected.wait());
    ASSERT_FALSE(rejected.result->ok());
    EXPECT_EQ(rejected.result->error().statusCode(), 400);
}

// Memory stays bounded however many ids are polled: long ids are refused,
// and the oldest of many are forgotten (and start over as "processing").
TEST(MarketplaceStandInIds, AreBoundedInLengthAndNumber)
{
    MarketplaceStandIn::Options options;
    // Small limits let a few polls reach both edges: an id of eight characters is accepted, one of
    // nine is refused, and a third remembered id pushes one out.
    options.maxIdLength = 8;
    options.rememberedIds = 2;
    MarketplaceStandIn standIn(options);
    ASSERT_TRUE(standIn.start().ok());
    QObject context;
    const auto status = [&](const std::string &id) {
        Outcome<Result<ADPStatus, NimbaryAPIError>> outcome;
        NimbaryAPIClient(standIn.baseURL(), NimbaryAPIClient::sharedSession()).adpStatus(id, &context, outcome.callback());
        EXPECT_TRUE(outcome.wait());
        return *outcome.result;
    };
    // Folds success and failure into one string, so that the sequence below reads as a list of
    // polls and their results.
    const auto stage = [&](const std::string &id) {
        auto result = status(id);
        return result.ok() ? result->status : "error " + std::to_string(result.error().statusCode());
    };

    EXPECT_EQ(stage("12345678"), "processing");
    EXPECT_EQ(stage("12345678"), "ready");
    // The refused id must not take up a place. If it did, "b" would already push out 12345678 and
    // the "ready" two lines on would fail.
    EXPECT_EQ(stage("123456789"), "error 414");
    EXPECT_EQ(stage("b"), "processing");
    EXPECT_EQ(stage("12345678"), "ready"); // still remembered
    EXPECT_EQ(stage("c"), "processing");   // the oldest, 12345678, goes
    // Age counts from when an id was first seen: 12345678 was polled just before "c" and still
    // went. Its return pushes out "b", which leaves "c" remembered and "ready" on its second poll.
    EXPECT_EQ(stage("12345678"), "processing");
    EXPECT_EQ(stage("c"), "ready");
}

// The request line is the client's: escape sequences in it are logged
// escaped, never raw to the terminal.
TEST(MarketplaceStandInTool, LogsRequestLinesEscaped)
{
    QProcess tool;
    // Port 0 lets the system pick a free one, so the line printed by the tool is how the test
    // learns where to connect.
    tool.start(QStringLiteral(VANTOR_MARKETPLACE_EXECUTABLE), {QStringLiteral("--port"), QStringLiteral("0")});
    ASSERT_TRUE(tool.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return tool.canReadLine(); }, 10000));
    const QUrl base(QString::fromUtf8(tool.readLine()).trimmed());
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, quint16(base.port()));
    ASSERT_TRUE(waitUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }, 5000));
    // Written to a bare socket because a URL class would percent-encode the control bytes. A hex
    // escape in C++ takes in all hex digits that follow, so the characters after \x1b and \x07
    // here matter.
    client.write("GET /v1/adps/\x1b[2J\x1b]0;owned\x07 HTTP/1.1\r\n\r\n");
    QByteArray log;
    ASSERT_TRUE(waitUntil([&] {
        // The log may arrive in pieces, so it is gathered until the arrow shows that the request
        // line in front of it has been written.
        log += tool.readAllStandardError();
        return log.contains("-> ");
    }, 10000)) << log.constData();
    tool.terminate();
    tool.waitForFinished();
    EXPECT_FALSE(log.contains('\x1b')) << log.toStdString();
    // The doubled backslashes stand for one in the log, so ESC appears as the four visible
    // characters \x1b. This also shows that the request was logged and not dropped, which the
    // check above would not notice.
    EXPECT_TRUE(log.contains("GET /v1/adps/\\x1b[2J\\x1b]0;owned\\x07 -> ")) << log.toStdString();
}

TEST(MarketplaceStandInTool, PrintsItsLoopbackBaseURLAndServes)
{
    QProcess tool;
    tool.start(QStringLiteral(VANTOR_MARKETPLACE_EXECUTABLE), {QStringLiteral("--port"), QStringLiteral("0"),
                                                                QStringLiteral("--quiet")});
    ASSERT_TRUE(tool.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return tool.canReadLine(); }, 10000));
    const QString line = QString::fromUtf8(tool.readLine()).trimmed();
    // The pattern is anchored at both ends, so the line must hold the URL and nothing else, with a
    // numeric port and a closing slash.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^http://127\\.0\\.0\\.1:[0-9]+/v1/$")).match(line).hasMatch())
        << line.toStdString();

    QObject context;
    Outcome<Result<ADPStatus, NimbaryAPIError>> outcome;
    // The printed line is used unchanged as the client's base URL, which shows that it is complete
    // enough to reach the service.
    NimbaryAPIClient(QUrl(line), NimbaryAPIClient::sharedSession()).adpStatus("5", &context, outcome.callback());
    ASSERT_TRUE(outcome.wait());
    ASSERT_TRUE(outcome.result->ok()) << outcome.result->error().message();
    EXPECT_EQ((*outcome.result)->status, "processing");

    tool.terminate();
    // terminate() merely asks the process to end, so this checks that the tool does so within the
    // default wait of 30 seconds.
    EXPECT_TRUE(tool.waitForFinished());
}

} // namespace

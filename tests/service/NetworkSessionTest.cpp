// What the shared network session tells servers about us, seen from a real
// server on 127.0.0.1 by every part of the program that sends requests.
#include "ServiceTestSupport.h"
#include "WebServer.h"

#include "FileDownloader.h"
#include "HostedSourceFetcher.h"
#include "LinkChecker.h"
#include "NimbaryAPIClient.h"

#include <QNetworkRequest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace vantor;
using namespace vantor::test;

namespace {

// /moved is a redirect to /source.json, which the network layer follows for
// downloads and the link checker asks for itself.
WebAnswer byPath(const WebRequest &request)
{
    if (request.path == "/moved") return WebAnswer::redirect(302, "/source.json");
    WebAnswer answer = WebAnswer::of(200, "application/json");
    answer.body = R"({"name": "S", "apps": []})";
    return answer;
}

TEST(NetworkSession, EveryRequestNamesVantorAndItsVersion)
{
    WebServer server{byPath};
    ASSERT_TRUE(server.isListening());
    const QUrl moved = server.url(QStringLiteral("/moved"));
    QTemporaryDir folder;
    QObject context;

    LinkChecker checker;
    bool checked = false;
    QObject::connect(&checker, &LinkChecker::finished, [&] { checked = true; });
    checker.start({moved.toString().toStdString()});

    Outcome<Result<std::string, HostedSourceError>> hosted;
    HostedSourceFetcher::fetch(moved, &context, hosted.callback());

    Outcome<Result<Done, FileDownloadError>> downloaded;
    FileDownloader::download(QNetworkRequest(moved), folder.filePath(QStringLiteral("Build.zip")), {}, &context,
                             downloaded.callback());

    Outcome<Result<Done, NimbaryAPIError>> federated;
    NimbaryAPIClient(server.url(QStringLiteral("/api/"))).federateSource("https://example.com/s.json", &context,
                                                                         federated.callback());

    ASSERT_TRUE(waitUntil([&] { return checked && hosted.calls && downloaded.calls && federated.calls; }));
    EXPECT_EQ(checker.outcome(0).kind, LinkOutcome::Kind::Reachable);
    EXPECT_TRUE(*hosted.result);
    EXPECT_TRUE(*downloaded.result);
    EXPECT_TRUE(*federated.result);

    // The check's HEADs, which follow the redirect themselves, both
    // downloads' GETs, whose redirect the network layer follows, and the
    // API's POST. (The network layer may send a request again on a new
    // connection when the server closed the one it meant to reuse.)
    std::set<std::string> asked;
    for (const WebRequest &request : server.requests()) {
        const std::string what = request.method.toStdString() + ' ' + request.path.toStdString();
        asked.insert(what);
        EXPECT_EQ(request.header("User-Agent").toStdString(), "Vantor/" VANTOR_VERSION) << what;
    }
    EXPECT_EQ(asked, (std::set<std::string>{"HEAD /moved", "HEAD /source.json", "GET /moved", "GET /source.json",
                                            "POST /api/federate"}));
}

TEST(NetworkSession, ARequestThatNamesItsOwnUserAgentKeepsIt)
{
    WebServer server{byPath};
    QTemporaryDir folder;
    QObject context;
    QNetworkRequest request(server.url(QStringLiteral("/moved")));
    request.setRawHeader("user-agent", "Other/1.0");
    Outcome<Result<Done, FileDownloadError>> downloaded;
    FileDownloader::download(request, folder.filePath(QStringLiteral("Build.zip")), {}, &context, downloaded.callback());
    ASSERT_TRUE(downloaded.wait());
    const std::vector<WebRequest> requests = server.requests();
    ASSERT_GE(requests.size(), 2u);
    for (const WebRequest &r : requests)
        EXPECT_EQ(r.header("User-Agent").toStdString(), "Other/1.0") << r.path.toStdString();
}

} // namespace

// Downloading a source into memory from a server on 127.0.0.1.
#include "HostileServer.h"
#include "ServiceTestSupport.h"

#include "HostedSourceFetcher.h"
#include "SyntheticPayload.h"
#include "WebRedirect.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

using namespace vantor;
using namespace vantor::test;

namespace {

using Fetched = Result<std::string, HostedSourceError>;

const QByteArray sourceText = R"({"name": "Lumen", "identifier": "app.lumen", "apps": []})";

class HostedSourceFetcherTest : public ::testing::Test {
protected:
    // The handler calls whatever function answer holds when a request arrives, so a test can
    // replace it between fetches.
    HostedSourceFetcherTest() : server([this](const HttpRequest &request) { return answer(request); }) {}

    // Starts a fetch, waits for its outcome and checks that it was reported exactly once. The
    // callback must not run inside HostedSourceFetcher::fetch, because callers connect to
    // progressed only after it returns and would otherwise miss signals.
    Fetched fetch(const QUrl &url, const HostedSourceFetcher::Limits &limits = {})
    {
        Outcome<Fetched> outcome;
        auto fetcher = HostedSourceFetcher::fetch(url, &context, outcome.callback(), limits);
        EXPECT_EQ(outcome.calls, 0) << "never before fetch returns";
        QObject::connect(fetcher, &HostedSourceFetcher::progressed, &context,
                         [this](qint64 received, qint64 expected) { progress.emplace_back(received, expected); });
        EXPECT_TRUE(outcome.wait());
        QCoreApplication::processEvents();
        EXPECT_EQ(outcome.calls, 1);
        // Moved, not copied: a copied string may be given just the capacity it needs, and the
        // tests measure the spare capacity of this one.
        return std::move(*outcome.result);
    }
    Fetched fetch(const char *path, const HostedSourceFetcher::Limits &limits = {})
    {
        return fetch(server.url(QLatin1String(path)), limits);
    }

    // The default answer; a test that needs another assigns its own before fetching.
    std::function<HttpResponse(const HttpRequest &)> answer = [](const HttpRequest &) {
        return HttpResponse::json(200, sourceText);
    };
    RecordingServer server;
    QObject context;
    // Pairs of bytes received and bytes expected, where -1 stands for an unknown total. Nothing
    // clears them between fetches but the test itself.
    std::vector<std::pair<qint64, qint64>> progress;
};

HttpResponse redirectTo(const QByteArray &location, int status = 302)
{
    HttpResponse r = HttpResponse::empty(status);
    r.headers.emplace_back("Location", location);
    return r;
}

// A generated body of the given length. With announced false there is no Content-Length, so the
// client learns the size only when the body ends.
HttpResponse streamed(qint64 length, bool announced)
{
    HttpResponse r;
    r.contentType = "application/json";
    r.produce = [](qint64 offset, qint64 n) { return SyntheticPayload::piece(offset, n); };
    r.streamLength = length;
    r.announceLength = announced;
    return r;
}

} // namespace

// Announced, the body lands in the room made for it; without a length, and
// longer than it announced (a length before decompression), in pieces that
// are joined.
TEST_F(HostedSourceFetcherTest, TheBodyArrivesWholeWithRoomForTheParserAndProgress)
{
    const qint64 size = 9 * 1024 * 1024 + 11;
    QByteArray expected = SyntheticPayload::piece(0, size);
    // A body that looks like markup is refused as a web page, so the generated first byte is
    // replaced here and, in the same way, in what the server sends.
    expected[0] = '{'; // JSON-looking, not markup
    const struct {
        const char *name;
        bool announced;
        qint64 announcedLength;
    } cases[] = {{"announced", true, size}, {"not announced", false, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture, so what the first recorded must go before the second is
        // checked.
        progress.clear();
        server.requests.clear();
        answer = [&](const HttpRequest &) {
            HttpResponse r = streamed(size, c.announced);
            r.produce = [](qint64 offset, qint64 n) {
                QByteArray piece = SyntheticPayload::piece(offset, n);
                // Only the piece at offset 0 holds the first byte of the body; the others go out
                // unchanged.
                if (offset == 0) piece[0] = '{';
                return piece;
            };
            return r;
        };
        auto result = fetch("/source.json");
        ASSERT_TRUE(result.ok()) << result.error().message();
        // Compared inside EXPECT_TRUE so that a failure does not print two bodies of 9 MiB each.
        EXPECT_TRUE(QByteArray::fromStdString(*result) == expected);
        // The string must own at least spareBytes of capacity past its end, whichever way the body
        // was put together.
        EXPECT_GE(result->capacity() - result->size(), HostedSourceFetcher::spareBytes);
        ASSERT_EQ(server.requests.size(), 1u);
        EXPECT_EQ(server.requests[0].method, "GET");
        EXPECT_EQ(server.requests[0].path, "/source.json");

        ASSERT_FALSE(progress.empty());
        for (size_t i = 1; i < progress.size(); ++i) EXPECT_LT(progress[i - 1].first, progress[i].first);
        // The last report covers the whole body: the size paired with itself when it was
        // announced, with -1 when it was not.
        EXPECT_EQ(progress.back(), std::make_pair(size, c.announcedLength));
    }
}

TEST_F(HostedSourceFetcherTest, WithoutALengthTheProgressHasNoTotal)
{
    answer = [](const HttpRequest &) {
        // The white space in front also has to come through as sent; nothing is trimmed.
        HttpResponse r = HttpResponse::json(200, "  \n" + sourceText);
        r.announceLength = false;
        return r;
    };
    auto result = fetch("/source.json");
    ASSERT_TRUE(result.ok()) << result.error().message();
    EXPECT_EQ(*result, ("  \n" + sourceText).toStdString());
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().second, -1);
}

// As servers of raw files send them to clients that take gzip, as Qt's do:
// the network layer decompresses the body and drops the compressed length,
// so it comes in pieces.
TEST_F(HostedSourceFetcherTest, ACompressedAnswerArrivesDecompressed)
{
    // Six MiB of spaces shrink to almost nothing, so a buffer sized by the compressed length would
    // be far too small for the text.
    QByteArray text = "{\"name\": \"Lumen\", \"apps\": [" + QByteArray(6 * 1024 * 1024, ' ') + "]}";
    QProcess gzip;
    // Uses the gzip program of the machine, which must be on the PATH.
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-c")});
    ASSERT_TRUE(gzip.waitForStarted());
    gzip.write(text);
    // gzip reads until its input ends; with the channel left open it would wait for more and not
    // finish.
    gzip.closeWriteChannel();
    ASSERT_TRUE(gzip.waitForFinished());
    const QByteArray compressed = gzip.readAllStandardOutput();
    // Makes sure the two lengths are far apart: for about 6 MiB of text, the compressed form must
    // stay below roughly 63 kB.
    ASSERT_LT(compressed.size(), text.size() / 100);
    answer = [&](const HttpRequest &request) {
        // Compresses only for a client that asks for it. A client that did not would get plain
        // text and still match, which is why the request header is checked at the end.
        HttpResponse r = HttpResponse::json(200, request.header("accept-encoding").contains("gzip") ? compressed : text);
        if (request.header("accept-encoding").contains("gzip")) r.headers.emplace_back("Content-Encoding", "gzip");
        return r;
    };
    auto result = fetch("/source.json");
    ASSERT_TRUE(result.ok()) << result.error().message();
    EXPECT_TRUE(QByteArray::fromStdString(*result) == text);
    EXPECT_GE(result->capacity() - result->size(), HostedSourceFetcher::spareBytes);
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_TRUE(server.requests[0].header("accept-encoding").contains("gzip"));
}

TEST_F(HostedSourceFetcherTest, RedirectsAreFollowedAFewTimes)
{
    answer = [&](const HttpRequest &request) {
        // "/hop/3" gives 3. For "/loop" nothing is left after five characters and the result is 0,
        // which does not matter because that path is handled first.
        const int hop = request.path.mid(5).toInt(); // /hop/N
        if (request.path == "/loop") return redirectTo("/loop");
        // Hops 0 to 4 redirect and hop 5 answers, which makes exactly five redirects. Even hops
        // use 307 and odd ones 301, so both kinds are followed.
        if (hop < 5) return redirectTo("/hop/" + QByteArray::number(hop + 1), hop % 2 ? 301 : 307);
        return HttpResponse::json(200, sourceText);
    };
    auto five = fetch("/hop/0");
    ASSERT_TRUE(five.ok()) << five.error().message();
    EXPECT_EQ(*five, sourceText.toStdString());
    ASSERT_FALSE(server.requests.empty());
    EXPECT_EQ(server.requests.back().path, "/hop/5");

    // A redirect to itself would go on for ever without a limit on the count.
    auto loop = fetch("/loop");
    ASSERT_FALSE(loop.ok());
    EXPECT_EQ(loop.error().kind(), HostedSourceError::Kind::Redirect);
    EXPECT_EQ(loop.error().message(), "the server redirected too many times");
}

TEST_F(HostedSourceFetcherTest, FailuresAreTypedWithTheirReason)
{
    HostedSourceFetcher::Limits small;
    // Shared by all the cases. An announced length of 65537 bytes is one too many and can be
    // refused from the header; the unannounced 10 MiB can be refused only while they arrive.
    small.maxBytes = 64 * 1024;
    const struct {
        const char *name;
        std::function<HttpResponse()> answer;
        HostedSourceError::Kind kind;
        std::string message;
    } cases[] = {
        {"404", [] { return HttpResponse::json(404, "{\"error\": \"gone\"}"); }, HostedSourceError::Kind::Http,
         "the server answered with HTTP status 404"},
        {"503", [] { return HttpResponse::empty(503); }, HostedSourceError::Kind::Http,
         "the server answered with HTTP status 503"},
        {"announced length past the limit", [] { return streamed(64 * 1024 + 1, true); },
         HostedSourceError::Kind::TooLarge, "it is larger than 64 KiB, more than a source can be"},
        {"streamed body past the limit", [] { return streamed(10 * 1024 * 1024, false); },
         HostedSourceError::Kind::TooLarge, "it is larger than 64 KiB, more than a source can be"},
        {"a web page", [] {
             // The body starts with a UTF-8 byte order mark, a line break and spaces, and the
             // content type claims JSON. The page must be recognised by its text all the same.
             HttpResponse r = HttpResponse::json(200, "\xEF\xBB\xBF\n  <!DOCTYPE html><html>Sign in</html>");
             r.contentType = "application/json";
             return r;
         },
         HostedSourceError::Kind::NotASource, "the server sent a web page, not a source's JSON"},
        {"a redirect off the web", [] { return redirectTo("ftp://127.0.0.1/source.json"); },
         HostedSourceError::Kind::Redirect,
         "the server redirected to “ftp://127.0.0.1/source.json”, which is not followed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Captures the case by reference, which holds because the fetch ends before the loop moves
        // on.
        answer = [&c](const HttpRequest &) { return c.answer(); };
        auto result = fetch("/source.json", small);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().kind(), c.kind);
        EXPECT_EQ(result.error().message(), c.message);
    }
}

TEST_F(HostedSourceFetcherTest, AnAnnouncedLengthPastTheLimitIsRefusedBeforeItsBody)
{
    HostedSourceFetcher::Limits small;
    small.maxBytes = 1024;
    // The end of the furthest piece the server was asked to make, which shows how much of the body
    // was sent before the client hung up.
    qint64 produced = 0;
    answer = [&](const HttpRequest &) {
        HttpResponse r = streamed(512 * 1024 * 1024, true);
        r.produce = [&produced](qint64 offset, qint64 n) {
            produced = offset + n;
            return SyntheticPayload::piece(offset, n);
        };
        return r;
    };
    auto result = fetch("/huge.json", small);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind(), HostedSourceError::Kind::TooLarge);
    EXPECT_TRUE(progress.empty());
    // Some of the body may already be in socket buffers when the client refuses it, so the bound
    // is a loose 64 MiB, still far below the 512 MiB announced.
    EXPECT_LT(produced, 64 * 1024 * 1024);
}

TEST_F(HostedSourceFetcherTest, NothingIsAskedOfAnAddressOffTheWeb)
{
    // A local file, another scheme, an address without a scheme and one without a host. Each is
    // refused through the callback like other failures, and still not before fetch returns.
    for (const char *address : {"file:///etc/passwd", "ftp://127.0.0.1/source.json", "source.json", "https://"}) {
        SCOPED_TRACE(address);
        auto result = fetch(QUrl(QLatin1String(address)));
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().kind(), HostedSourceError::Kind::NotWebAddress);
        EXPECT_EQ(result.error().message(), "only http and https addresses can be downloaded");
    }
    EXPECT_TRUE(server.requests.empty());
}

TEST_F(HostedSourceFetcherTest, NoServerIsAConnectionError)
{
    auto result = fetch(QUrl(QStringLiteral("http://127.0.0.1:%1/source.json").arg(closedPort())));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind(), HostedSourceError::Kind::Connection);
    EXPECT_EQ(result.error().networkError(), QNetworkReply::ConnectionRefusedError);
    // rfind from position 0 tests for a prefix; the text in the parentheses comes from the network
    // layer and is left open.
    EXPECT_EQ(result.error().message().rfind("no connection to the server (", 0), 0u) << result.error().message();
}

// A server that takes the request and never answers, and one that sends a
// byte now and then forever: the first falls silent, the second never ends.
TEST_F(HostedSourceFetcherTest, ASilentServerAndAnEndlessOneMeetTheirLimits)
{
    // Accepts the request and does nothing with it, so not even a header comes back.
    HostileServer silent([](QTcpSocket *, const QByteArray &) {});
    HostedSourceFetcher::Limits limits;
    // 300 ms keeps the test short. The message speaks of 1 s, as a limit below a second is not
    // shown as 0 s.
    limits.silenceMs = 300;
    QElapsedTimer clock;
    clock.start();
    auto quiet = fetch(silent.url(QStringLiteral("/source.json")), limits);
    ASSERT_FALSE(quiet.ok());
    EXPECT_EQ(quiet.error().kind(), HostedSourceError::Kind::Silent);
    EXPECT_EQ(quiet.error().message(), "the server sent nothing for 1 s");
    // A timeout must not lead to a second attempt.
    EXPECT_EQ(silent.requests, 1);

    HostileServer endless([](QTcpSocket *socket, const QByteArray &) {
        // Announces 1 MiB but sends a byte every 50 ms, about twelve within the 600 ms deadline.
        // The brace makes the body start like JSON.
        HostileServer::trickle(socket, HostileServer::head(200, 1 << 20), 50);
        socket->write("{");
    });
    // Far longer than the gap between two bytes, so that only the total deadline can end this
    // transfer.
    limits.silenceMs = 5000;
    limits.deadlineMs = 600;
    auto slow = fetch(endless.url(QStringLiteral("/source.json")), limits);
    ASSERT_FALSE(slow.ok());
    EXPECT_EQ(slow.error().kind(), HostedSourceError::Kind::TooSlow);
    EXPECT_EQ(slow.error().message(), "the download took longer than 1 s");
    EXPECT_FALSE(progress.empty());

    // Only the wording is checked, without a transfer: 600000 ms is given in minutes, not as 600
    // s.
    limits.deadlineMs = 10 * 60 * 1000;
    EXPECT_EQ(HostedSourceError::tooSlow(limits.deadlineMs).message(), "the download took longer than 10 min");
}

TEST_F(HostedSourceFetcherTest, CancelEndsATransferUnderWay)
{
    HostileServer endless([](QTcpSocket *socket, const QByteArray &) {
        HostileServer::trickle(socket, HostileServer::head(200, -1), 20);
        socket->write("[");
    });
    Outcome<Fetched> outcome;
    // The QPointer turns null when the fetcher is deleted, so the test can look at it after the
    // transfer without touching a dead object.
    QPointer<HostedSourceFetcher> fetcher =
        HostedSourceFetcher::fetch(endless.url(QStringLiteral("/source.json")), &context, outcome.callback());
    int progressed = 0;
    QObject::connect(fetcher, &HostedSourceFetcher::progressed, &context, [&] { ++progressed; });
    // Waits for the first bytes, so that cancel meets a running transfer and not one that is still
    // connecting.
    ASSERT_TRUE(waitUntil([&] { return progressed > 0; }));
    fetcher->cancel();
    // No event loop runs in between: cancel itself must deliver the outcome before it returns.
    ASSERT_EQ(outcome.calls, 1);
    ASSERT_FALSE(outcome.result->ok());
    EXPECT_EQ(outcome.result->error().kind(), HostedSourceError::Kind::Cancelled);
    const int atCancel = progressed;
    // The condition is never true, so this just runs the event loop for 100 ms. At a byte every 20
    // ms, a transfer still alive would report progress in that time.
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(progressed, atCancel);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(fetcher.isNull());
}

TEST_F(HostedSourceFetcherTest, AbandonedWithItsOwnerItReportsNothing)
{
    HostileServer endless([](QTcpSocket *socket, const QByteArray &) {
        HostileServer::trickle(socket, HostileServer::head(200, -1), 20);
        socket->write("[");
    });
    auto owner = std::make_unique<QObject>();
    Outcome<Fetched> outcome;
    QPointer<HostedSourceFetcher> fetcher =
        HostedSourceFetcher::fetch(endless.url(QStringLiteral("/source.json")), owner.get(), outcome.callback());
    int progressed = 0;
    // Connected to context, which outlives the owner, so the end of the signals comes from the
    // fetcher and not from a lost receiver.
    QObject::connect(fetcher, &HostedSourceFetcher::progressed, &context, [&] { ++progressed; });
    ASSERT_TRUE(waitUntil([&] { return progressed > 0; }));
    owner.reset();
    // Gone as soon as its owner is, without waiting for the event loop.
    EXPECT_TRUE(fetcher.isNull());
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(outcome.calls, 0);
}

TEST(WebRedirect, StaysOnTheWebAndNeverLosesTls)
{
    const struct {
        const char *from, *to;
        bool followed;
    } cases[] = {
        {"http://a.example/x", "https://b.example/y", true},
        {"https://a.example/x", "https://b.example/y", true},
        {"http://a.example/x", "http://b.example/y", true},
        {"https://a.example/x", "http://a.example/x", false},
        {"https://a.example/x", "HTTP://a.example/x", false},
        {"http://a.example/x", "file:///etc/passwd", false},
        {"http://a.example/x", "ftp://a.example/x", false},
        {"http://a.example/x", "http:///x", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(followsWebRedirect(QUrl(QLatin1String(c.from)), QUrl(QLatin1String(c.to))), c.followed)
            << c.from << " → " << c.to;
}

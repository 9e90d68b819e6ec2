// The link checker against real servers on loopback addresses: what each
// kind of answer comes to, the fallback from HEAD, redirects and their
// rules (over TLS too), the limits on requests at once, and Cancel.
#include "ServiceTestSupport.h"
#include "WebServer.h"

#include "FileDownloader.h"
#include "LinkChecker.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace vantor;
using namespace vantor::test;
using Kind = LinkOutcome::Kind;

namespace {

// The checker takes its addresses as std::string while WebServer hands out QUrl, so this converts
// between them, and it also gives the form in which a redirect's `detail` is compared.
std::string text(const QUrl &url) { return url.toString().toStdString(); }

WebServer::Options tlsOptions()
{
    WebServer::Options options;
    options.tls = true;
    return options;
}

// Builds an outcome by hand, so the wording tests at the end need no server. Status stays 0 for
// kinds without an HTTP answer, such as Empty or Timeout.
LinkOutcome made(Kind kind, int status = 0, std::string contentType = {})
{
    LinkOutcome outcome;
    outcome.kind = kind;
    outcome.status = status;
    outcome.contentType = std::move(contentType);
    return outcome;
}

// Checks `addresses` to the end and gives the outcomes.
std::vector<LinkOutcome> check(const std::vector<std::string> &addresses, LinkChecker::Limits limits = {})
{
    // A fresh checker for each call, so no state carries over from one list of addresses to the
    // next.
    LinkChecker checker(limits);
    int finished = 0;
    // Counts the signal rather than setting a flag, so that a second `finished` seen by the time
    // the wait ends fails the check below.
    QObject::connect(&checker, &LinkChecker::finished, [&] { ++finished; });
    checker.start(addresses);
    EXPECT_TRUE(waitUntil([&] { return finished > 0; }));
    EXPECT_EQ(finished, 1);
    // At the end every address must count as done, including those settled without a request.
    EXPECT_EQ(checker.doneCount(), checker.total());
    // The outcomes are copied out by index because the checker dies with this function. Index i
    // belongs to addresses[i], which lets callers compare against a table in the same order.
    std::vector<LinkOutcome> outcomes;
    for (int i = 0; i < checker.total(); ++i)
        outcomes.push_back(checker.outcome(i));
    return outcomes;
}

// front() refers into a temporary vector, but returning by value copies the outcome before that
// vector is destroyed.
LinkOutcome checkOne(const QUrl &url, LinkChecker::Limits limits = {}) { return check({text(url)}, limits).front(); }

// Answers by path: /status/N, /type/T (200 with that Content-Type), /to/N
// (N redirects, then 200), /loop/a and /loop/b (to each other), /ftp (to an
// ftp address), /never and /hangup.
WebAnswer byPath(const WebRequest &request)
{
    // The prefixes are tested in turn and the rest of the path is the parameter: mid(8) drops
    // "/status/", mid(6) "/type/" and mid(4) "/to/".
    const QByteArray path = request.path;
    if (path.startsWith("/status/")) return WebAnswer::of(path.mid(8).toInt());
    if (path.startsWith("/type/")) {
        WebAnswer answer;
        // The type travels percent-encoded because it contains a slash and may hold a semicolon or
        // a space: "image%2Fpng" becomes "image/png".
        answer.contentType = QByteArray::fromPercentEncoding(path.mid(6));
        answer.body = "body";
        return answer;
    }
    if (path.startsWith("/to/")) {
        const int left = path.mid(4).toInt();
        if (left == 0) return WebAnswer::of(200, "image/png");
        // Odd numbers answer 301 and even ones 302, so one chain covers both codes. /to/5 gives
        // 301, 302, 301, 302, 301 and then the 200 of /to/0, which is five redirects.
        return WebAnswer::redirect(left % 2 ? 301 : 302, "/to/" + QByteArray::number(left - 1));
    }
    if (path == "/loop/a") return WebAnswer::redirect(302, "/loop/b");
    // The fragment makes this target differ as text from /loop/a, although it names the same
    // resource. The loop has to be noticed all the same, after one request to each path.
    if (path == "/loop/b") return WebAnswer::redirect(302, "/loop/a#again");
    if (path == "/ftp") return WebAnswer::redirect(301, "ftp://127.0.0.1/file.png");
    if (path == "/never") return WebAnswer::noAnswer();
    if (path == "/hangup") return WebAnswer::hangingUp();
    // A path that matches no rule answers 404, so a mistyped one in a test shows up as HttpError
    // and not as a reachable link.
    return WebAnswer::of(404);
}

TEST(LinkChecker, EachAnswerComesToItsOutcome)
{
    // One server answers all cases and the addresses are checked in a single run, so the cases
    // also show that outcomes do not get mixed up between links.
    WebServer server(byPath);
    ASSERT_TRUE(server.isListening());
    struct Case {
        const char *path;
        Kind kind;
        int status;
        const char *contentType;
    };
    // For a chain that is given up, the status is that of the last redirect received. /to/6 starts
    // with 302, but its sixth redirect is the one /to/1 answers, hence 301.
    const Case cases[] = {
        {"/type/image%2Fpng", Kind::Reachable, 200, "image/png"},
        {"/type/text%2Fhtml%3B%20charset%3Dutf-8", Kind::Reachable, 200, "text/html; charset=utf-8"},
        {"/status/204", Kind::Reachable, 204, ""},
        {"/status/404", Kind::HttpError, 404, ""},
        {"/status/410", Kind::HttpError, 410, ""},
        {"/status/500", Kind::HttpError, 500, ""},
        {"/status/503", Kind::HttpError, 503, ""},
        {"/to/5", Kind::Reachable, 200, "image/png"},   // the most that is followed
        {"/to/6", Kind::TooManyRedirects, 301, ""}, // the sixth redirect is not followed
        {"/loop/a", Kind::RedirectLoop, 302, ""},
        {"/ftp", Kind::RedirectNotWeb, 301, ""},
    };
    std::vector<std::string> addresses;
    for (const Case &c : cases)
        addresses.push_back(text(server.url(QString::fromLatin1(c.path))));
    const std::vector<LinkOutcome> outcomes = check(addresses);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Names the path in the failure message, since the assertions below are the same for all
        // cases.
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(outcomes[i].kind, cases[i].kind);
        EXPECT_EQ(outcomes[i].status, cases[i].status);
        EXPECT_EQ(outcomes[i].contentType, cases[i].contentType);
    }
    // Index 10 is the /ftp case, the last in the table. A target that is not followed is reported
    // in `detail`, so a case added before it moves this index.
    EXPECT_EQ(outcomes[10].detail, "ftp://127.0.0.1/file.png");
    // Only heads were asked for, each hop once.
    int loopHops = 0;
    for (const WebRequest &request : server.requests()) {
        EXPECT_EQ(request.method, "HEAD") << request.path.toStdString();
        if (request.path.startsWith("/loop/")) ++loopHops;
    }
    // Two hops are /loop/a and /loop/b. A third would mean that "/loop/a#again" was taken for a
    // new address.
    EXPECT_EQ(loopHops, 2);
}

TEST(LinkChecker, ValuesThatAreNoWebAddressesAreNotAsked)
{
    // The server is here to count: of the seven values just the last one points to it, so a total
    // of one request shows that the list went on past the bad values and reached the good one.
    WebServer server(byPath);
    const std::vector<LinkOutcome> outcomes =
        check({"", " \t", "ftp://127.0.0.1/icon.png", "icon.png", "mailto:someone@example.com", "https://",
               text(server.url(QStringLiteral("/status/200")))});
    const Kind expected[] = {Kind::Empty, Kind::Empty, Kind::NotWeb, Kind::NotWeb, Kind::NotWeb, Kind::NotWeb,
                             Kind::Reachable};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(outcomes[i].kind, expected[i]) << i;
    EXPECT_EQ(server.requestCount(), 1);
}

TEST(LinkChecker, AServerThatRefusesHeadIsAskedForItsFirstByte)
{
    // 405 and 501 refuse HEAD; one that hangs up on it answers it brokenly.
    for (const WebAnswer &refusal : {WebAnswer::of(405), WebAnswer::of(501), WebAnswer::hangingUp()}) {
        // `refusal` is captured by copy, so the handler does not depend on the loop variable. HEAD
        // gets the refusal, and any other method gets a one-byte partial answer.
        WebServer server([refusal](const WebRequest &request) {
            if (request.method == "HEAD") return refusal;
            WebAnswer answer = WebAnswer::of(206, "image/jpeg");
            answer.body = "x";
            return answer;
        });
        const LinkOutcome outcome = checkOne(server.url(QStringLiteral("/shot.jpg")));
        EXPECT_EQ(outcome.kind, Kind::Reachable);
        // The outcome must carry the status and type of the GET. A 405 or 501 here would mean that
        // the refusal of HEAD was reported as the result.
        EXPECT_EQ(outcome.status, 206);
        EXPECT_EQ(outcome.contentType, "image/jpeg");
        // The network layer asks again once when a server hangs up on it.
        const std::vector<WebRequest> requests = server.requests();
        // At least two, not exactly two, because a hung-up HEAD may be repeated before the GET.
        // Whatever the number, the GET has to come last and everything before it has to be a HEAD.
        ASSERT_GE(requests.size(), 2u);
        for (std::size_t i = 0; i + 1 < requests.size(); ++i)
            EXPECT_EQ(requests[i].method, "HEAD");
        EXPECT_EQ(requests.back().method, "GET");
        // "bytes=0-0" is an inclusive range, so it asks for one byte, the first.
        EXPECT_EQ(requests.back().header("Range"), "bytes=0-0");
    }
}

TEST(LinkChecker, OfABodyOnlyItsHeadIsRead)
{
    // A server that ignores the Range and sends a whole large file.
    constexpr qint64 size = qint64(64) << 20;
    WebServer server([](const WebRequest &request) {
        // Refusing HEAD forces the fallback to GET, without which no body would be sent at all.
        if (request.method == "HEAD") return WebAnswer::of(405);
        WebAnswer answer = WebAnswer::of(200, "image/png");
        answer.streamedBytes = size;
        return answer;
    });
    const LinkOutcome outcome = checkOne(server.url(QStringLiteral("/huge.png")));
    EXPECT_EQ(outcome.kind, Kind::Reachable);
    EXPECT_EQ(outcome.contentType, "image/png");
    // What went out is what the sockets' buffers took before the client hung up.
    waitUntil([] { return false; }, 300);
    // A quarter is 16 MiB, which leaves room for what the buffers took before the hang-up and is
    // still well below the whole file.
    EXPECT_LT(server.streamedBytesSent(), size / 4);
}

TEST(LinkChecker, ABrokenLinkStaysBrokenWhenGetIsRefusedToo)
{
    // HEAD answers 405 and GET 404. The expected 404 shows that the second answer decides, not the
    // refusal that led to it.
    WebServer server([](const WebRequest &request) { return WebAnswer::of(request.method == "HEAD" ? 405 : 404); });
    const LinkOutcome outcome = checkOne(server.url(QStringLiteral("/gone.png")));
    EXPECT_EQ(outcome.kind, Kind::HttpError);
    EXPECT_EQ(outcome.status, 404);
}

TEST(LinkChecker, NoAnswerIsATimeoutAndNoServerIsUnreachable)
{
    WebServer server(byPath);
    QUrl closed(QStringLiteral("http://127.0.0.1/x.png"));
    // With no listener on the port the connection is refused at once, which has to be told apart
    // from a server that accepts the request and stays silent.
    closed.setPort(closedPort());
    LinkChecker::Limits limits;
    // Shortened so that the silent server is given up after 300 ms and the test does not sit
    // through the default limit.
    limits.timeoutMs = 300;
    const std::vector<LinkOutcome> outcomes = check({text(server.url(QStringLiteral("/never"))), text(closed)}, limits);
    EXPECT_EQ(outcomes[0].kind, Kind::Timeout);
    EXPECT_EQ(outcomes[1].kind, Kind::Unreachable);
    EXPECT_FALSE(outcomes[1].detail.empty());
}

TEST(LinkChecker, HttpsIsCheckedAndNeverFollowedDownToHttp)
{
    trustTestTlsIdentity();
    WebServer plain(byPath);
    // The target is computed once, when the handler is made, so `plain` must already be listening
    // and have its port. It is declared before `secure` for that reason.
    WebServer secure(
        [target = plain.url(QStringLiteral("/status/200")).toEncoded()](const WebRequest &request) {
            if (request.path == "/down") return WebAnswer::redirect(301, target);
            if (request.path == "/up") return WebAnswer::redirect(302, "/ok");
            return WebAnswer::of(200, "image/png");
        },
        tlsOptions());
    ASSERT_TRUE(secure.isListening());
    // The certificate is for 127.0.0.1 alone.
    QUrl otherName = secure.url(QStringLiteral("/ok"));
    // Same server and port under another name: the connection succeeds, but the certificate does
    // not match the host, so the outcome is Tls and not Unreachable.
    otherName.setHost(QStringLiteral("localhost"));
    const std::vector<LinkOutcome> outcomes = check(
        {text(secure.url(QStringLiteral("/up"))), text(secure.url(QStringLiteral("/down"))), text(otherName)});
    EXPECT_EQ(outcomes[0].kind, Kind::Reachable);
    // /up stays on https and is followed to /ok, while /down leads to http and stops at the
    // redirect, with the refused target in `detail`.
    EXPECT_EQ(outcomes[1].kind, Kind::InsecureRedirect);
    EXPECT_EQ(outcomes[1].detail, text(plain.url(QStringLiteral("/status/200"))));
    EXPECT_EQ(outcomes[2].kind, Kind::Tls);
    EXPECT_FALSE(outcomes[2].detail.empty());
    // The http server was never asked for what https pointed to.
    for (const WebRequest &request : plain.requests())
        EXPECT_NE(request.method, "HEAD") << "asked over http after https";
}

TEST(LinkChecker, ADownloadIsNeverFollowedFromHttpsDownToHttp)
{
    trustTestTlsIdentity();
    // This server would deliver a complete file, so a downloader that followed the redirect would
    // succeed and fail the test visibly.
    WebServer plain([](const WebRequest &) {
        WebAnswer answer = WebAnswer::of(200, "application/zip");
        answer.body = "PK";
        return answer;
    });
    WebServer secure([target = plain.url(QStringLiteral("/Build.zip")).toEncoded()](const WebRequest &) {
        return WebAnswer::redirect(302, target);
    }, tlsOptions());
    QTemporaryDir dir;
    const QString destination = dir.filePath(QStringLiteral("Build.zip"));
    Outcome<Result<Done, FileDownloadError>> outcome;
    QObject context;
    FileDownloader::download(QNetworkRequest(secure.url(QStringLiteral("/Build.zip"))), destination, {}, &context,
                             outcome.callback());
    ASSERT_TRUE(outcome.wait());
    ASSERT_FALSE(*outcome.result);
    // The failure must be of the Redirect kind. Another kind could mean that the download broke
    // off for an unrelated reason, such as the certificate.
    EXPECT_EQ(outcome.result->error().kind(), FileDownloadError::Kind::Redirect);
    EXPECT_EQ(secure.requestCount(), 1);
    EXPECT_EQ(plain.requestCount(), 0);
    EXPECT_FALSE(QFile::exists(destination));
    // The partial file is checked as well as the destination, because a refused download must
    // leave neither behind.
    EXPECT_FALSE(QFile::exists(FileDownloader::partialPath(destination)));
}

// Links on eight loopback hosts, every answer taking a while.
struct Hosts {
    explicit Hosts(int count, int delayMs)
    {
        for (int h = 1; h <= count; ++h) {
            WebServer::Options options;
            options.address = QHostAddress(QStringLiteral("127.0.0.%1").arg(h));
            options.sharedMeter = meter;
            servers.push_back(std::make_unique<WebServer>(
                [delayMs](const WebRequest &) { return WebAnswer::of(200, {}, delayMs); }, options));
        }
    }
    std::vector<std::string> links(int perHost) const
    {
        std::vector<std::string> addresses;
        // The hosts alternate: with two hosts and perHost 2 the order is /0.png on both, then
        // /1.png on both. Grouped by host, the first eight links would fall on two hosts and the
        // limit per host would hide the overall one.
        for (int i = 0; i < perHost; ++i)
            for (const auto &server : servers)
                addresses.push_back(text(server->url(QStringLiteral("/%1.png").arg(i))));
        return addresses;
    }
    std::shared_ptr<InFlightMeter> meter = std::make_shared<InFlightMeter>();
    std::vector<std::unique_ptr<WebServer>> servers;
};

TEST(LinkChecker, AtMostEightRequestsRunAtOnceAndTwoToOneHost)
{
    // Eight hosts at two each would allow 16 requests, so the overall limit of 8 is the one that
    // binds. The 60 ms delay keeps requests open long enough to overlap.
    Hosts hosts(8, 60);
    for (const LinkOutcome &outcome : check(hosts.links(6)))
        EXPECT_EQ(outcome.kind, Kind::Reachable);
    EXPECT_EQ(hosts.meter->most.load(), 8);
    for (const auto &server : hosts.servers) {
        EXPECT_EQ(server->requestCount(), 6);
        EXPECT_LE(server->meter().most.load(), 2);
    }

    // With a single host the limit of two binds instead. Exactly 2 is expected, so a checker that
    // asked one link at a time would fail too.
    Hosts one(1, 60);
    check(one.links(12));
    EXPECT_EQ(one.meter->most.load(), 2);
}

TEST(LinkChecker, CancelStopsAskingAndFinishesOnce)
{
    Hosts hosts(2, 200);
    LinkChecker checker;
    QSignalSpy finished(&checker, &LinkChecker::finished);
    QSignalSpy checked(&checker, &LinkChecker::checked);
    checker.start(hosts.links(20));
    // Two hosts with two requests each make four in flight, which is as far as the limits let 40
    // links go. Cancelling there leaves both running and waiting links to stop.
    ASSERT_TRUE(waitUntil([&] { return hosts.meter->now.load() == 4; }));
    checker.cancel();
    // No event loop runs between cancel() and this line, so `finished` has to be emitted from
    // within the call itself.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(checker.isRunning());
    const int asked = hosts.servers[0]->requestCount() + hosts.servers[1]->requestCount();
    // 500 ms is longer than the 200 ms delay of the answers, so a late answer or a newly started
    // link would show up in the counts below.
    waitUntil([] { return false; }, 500);
    EXPECT_EQ(hosts.servers[0]->requestCount() + hosts.servers[1]->requestCount(), asked);
    EXPECT_EQ(checked.count(), 0);
    EXPECT_EQ(finished.count(), 1);
}

TEST(LinkChecker, ProgressCountsToTheTotal)
{
    WebServer server(byPath);
    LinkChecker checker;
    std::vector<std::pair<int, int>> steps;
    QObject::connect(&checker, &LinkChecker::progress, [&](int done, int total) { steps.emplace_back(done, total); });
    checker.start({"", text(server.url(QStringLiteral("/status/200"))), text(server.url(QStringLiteral("/status/404")))});
    // The empty address needs no request, yet even its result must not be reported from inside
    // start().
    EXPECT_TRUE(steps.empty()); // nothing before the event loop runs
    ASSERT_TRUE(waitUntil([&] { return !checker.isRunning(); }));
    // Just the counts are compared, so it does not matter which link finishes first. The empty one
    // counts like the others, which makes three steps of three.
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
}

TEST(LinkFindingMessage, SaysWhatIsWrongWithTheFieldAndNothingWhenNothingIs)
{
    // The lambda fixes the app, field and address, leaving the field's kind and the outcome to
    // vary. "(none)" stands for an empty optional, meaning nothing to report.
    const auto message = [](bool image, LinkOutcome outcome) {
        return linkFindingMessage("App 3", "iconURL", "https://example.test/i.png", image, outcome)
            .value_or("(none)");
    };
    EXPECT_EQ(message(true, made(Kind::HttpError, 404)), "App 3: iconURL answers 404 (https://example.test/i.png)");
    // Case and parameters of the type are ignored: "IMAGE/PNG; q=1" is still an image.
    EXPECT_EQ(message(true, made(Kind::Reachable, 200, "IMAGE/PNG; q=1")), "(none)");
    EXPECT_EQ(message(false, made(Kind::Reachable, 200, "text/html")), "(none)");
    EXPECT_EQ(message(true, made(Kind::Reachable, 200, "text/html")),
              "App 3: iconURL answers with Content-Type text/html, not an image (https://example.test/i.png)");
    // "image/" without a subtype does not count as an image. The first 29 characters end at the
    // "C" of Content-Type, enough to tell this finding from the others.
    EXPECT_EQ(message(true, made(Kind::Reachable, 200, "image/")).substr(0, 29), "App 3: iconURL answers with C");
    EXPECT_EQ(message(false, made(Kind::Empty)), "App 3: iconURL is empty.");
    EXPECT_EQ(linkProblemName(true, made(Kind::Reachable, 200, "text/plain")), "not-image");
    // The same text answer is a problem for an image field and none for another field, whereas a
    // timeout is a problem for a field of either kind.
    EXPECT_FALSE(linkHasProblem(false, made(Kind::Reachable, 200, "text/plain")));
    EXPECT_TRUE(linkHasProblem(false, made(Kind::Timeout)));
}

} // namespace

// vantor-cli reading sources by their address from a server on 127.0.0.1,
// which runs on a thread of the test while the command runs as a program
// of its own.
#include "CommandRun.h"
#include "DocumentTestSupport.h"
#include "HostileServer.h"

#include "HostedInput.h"
#include "LocalHttpServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QThread>

#include <map>

using namespace vantor;
using namespace vantor::test;

namespace {

// A local HTTP server answering from a table fixed before it starts.
class ServerThread : public QThread {
public:
    // The members are built before this body runs, so run() finds the table and the semaphore
    // ready. The constructor returns only once the server has its address, so a test can call
    // url() straight away.
    explicit ServerThread(std::map<QByteArray, HttpResponse> answers) : m_answers(std::move(answers))
    {
        start();
        // Blocks until run() has stored m_base. The release there and the acquire here order that
        // write before later reads by the test's thread, so url() needs no lock.
        m_ready.acquire();
    }
    // quit() makes exec() return and wait() holds the destructor until run() has finished. Without
    // the wait the handler could still be reading m_answers while the members are destroyed, and
    // Qt aborts when a running QThread is destroyed.
    ~ServerThread() override
    {
        quit();
        wait();
    }

    // The path brings its own leading slash and must match a key of the table exactly, as
    // "/source.json" does.
    QString url(const char *path) const { return m_base + QLatin1String(path); }

protected:
    void run() override
    {
        // Built inside run(), so the server is created, used and destroyed on this thread, and
        // exec() below runs the event loop there while the test's thread blocks on the command.
        LocalHttpServer server([this](const HttpRequest &request) {
            const auto found = m_answers.find(request.path);
            // A path without an entry gets a 404. The tests use "/gone.json" for this, which the
            // table leaves out.
            return found == m_answers.end() ? HttpResponse::json(404, "{}") : found->second;
        });
        server.listen();
        m_base = server.url(QString()).toString();
        // Must come after m_base is set, since the constructor waiting on it returns at once and
        // lets the test read the address.
        m_ready.release();
        exec();
    }

private:
    // Const because the handler searches it on the server's thread without a lock.
    const std::map<QByteArray, HttpResponse> m_answers;
    QString m_base;
    QSemaphore m_ready;
};

CommandRun runCli(const QStringList &arguments)
{
    return runCommand(QStringLiteral(VANTOR_CLI_PATH), arguments);
}

// A source that validates without a single issue. The same bytes are served over HTTP and written
// to local.json, so differing output would come from the way they were read.
const std::string complete = R"({
  "name": "Sample",
  "apps": [{
    "name": "Foo", "bundleIdentifier": "com.example.foo", "developerName": "Dev",
    "localizedDescription": "Does things", "iconURL": "https://example.com/foo.png",
    "versions": [{"version": "1.2", "buildVersion": "34", "date": "2024-01-01",
                  "downloadURL": "https://example.com/foo.ipa", "size": 2048}],
    "appPermissions": {"entitlements": [], "privacy": {}}
  }]
})";

// The older layout: the app carries its one version itself.
const std::string older = R"({
  "name": "Sample",
  "apps": [{
    "name": "Foo", "bundleIdentifier": "com.example.foo", "developerName": "Dev",
    "localizedDescription": "Does things", "iconURL": "https://example.com/foo.png",
    "version": "1.2", "versionDate": "2024-01-01", "size": 2048, "downloadURL": "https://example.com/foo.ipa",
    "appPermissions": {"entitlements": [], "privacy": {}}
  }]
})";

// The location may be a bare path: the client resolves it against the address it asked for, so the
// table can name "/source.json" before the server's port is known.
HttpResponse moved(const QByteArray &location)
{
    HttpResponse r = HttpResponse::empty(301);
    r.headers.emplace_back("Location", location);
    return r;
}

// Two gibibytes announced; the client hangs up long before.
HttpResponse huge()
{
    HttpResponse r;
    r.contentType = "application/json";
    // Spaces are made on request, at most 64 KiB a call, so the announced size is never held in
    // memory. The minimum is taken in 64 bits before the cast to int, which keeps a large n from
    // overflowing.
    r.produce = [](qint64, qint64 n) { return QByteArray(int(std::min<qint64>(n, 64 * 1024)), ' '); };
    // 2 << 30 is 2147483648, one more than a 32-bit int holds, hence the qint64. It is twice the 1
    // GiB at which the command refuses a source.
    r.streamLength = qint64(2) << 30;
    return r;
}

class CliHostedSource : public ::testing::Test {
protected:
    // Each test gets a fixture of its own, and so a new server and an empty folder. Both
    // "/page.json" and "/broken.json" answer with status 200, so it is their content that has to
    // make the command fail.
    CliHostedSource()
        : server({
              {"/source.json", HttpResponse::json(200, QByteArray::fromStdString(complete))},
              {"/older.json", HttpResponse::json(200, QByteArray::fromStdString(older))},
              {"/old-place.json", moved("/source.json")},
              {"/page.json", HttpResponse::json(200, "<html><body>Sign in</body></html>")},
              {"/broken.json", HttpResponse::json(200, "{\"name\": \"Sample\", \"apps\": [")},
              {"/huge.json", huge()},
          })
    {
    }

    ServerThread server;
    TempFolder folder;
};

} // namespace

TEST_F(CliHostedSource, ValidateAndFormatReadTheLiveFile)
{
    auto validated = runCli({"validate", server.url("/source.json")});
    EXPECT_EQ(validated.status, 0) << validated.err;
    EXPECT_EQ(validated.out, "No issues found\n");
    EXPECT_EQ(validated.err, "");

    // As canonical as the same bytes read from a file, and followed where
    // the source has moved.
    folder.write("local.json", complete);
    // The output for the local file is the yardstick for the downloads below, so a failure here
    // ends the test instead of comparing against nothing useful.
    const auto fromFile = runCli({"format", folder.path("local.json")});
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    for (const char *path : {"/source.json", "/old-place.json"}) {
        SCOPED_TRACE(path);
        const auto formatted = runCli({"format", server.url(path)});
        EXPECT_EQ(formatted.status, 0) << formatted.err;
        EXPECT_EQ(formatted.out, fromFile.out);
    }
    const auto written = runCli({"format", server.url("/source.json"), "-o", folder.path("out.json")});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(readFile(folder.path("out.json")), fromFile.out);
    // Exit status 0 from --check confirms that the file written through -o is already canonical.
    EXPECT_EQ(runCli({"format", "--check", folder.path("out.json")}).status, 0);

    // Addresses and files side by side, each named in the report.
    const auto json = runCli({"validate", "--json", server.url("/source.json"), server.url("/gone.json"),
                           folder.path("local.json")});
    EXPECT_EQ(json.status, 1);
    const QJsonArray entries = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).array();
    // Three inputs give one entry: the two that were read have no issues and add nothing, while
    // the missing one is reported and makes the whole run exit with 1.
    ASSERT_EQ(entries.size(), 1) << json.out;
    EXPECT_EQ(entries[0].toObject()["file"].toString(), server.url("/gone.json"));
    EXPECT_TRUE(entries[0].toObject()["unreadable"].toBool());
    EXPECT_EQ(entries[0].toObject()["message"].toString(),
              "the source could not be downloaded: the server answered with HTTP status 404");
}

TEST_F(CliHostedSource, WhatCannotBeReadIsNamedAndFails)
{
    // Listening without a port number lets the system pick a free one. Closing the socket again
    // before any command runs leaves an address where nobody answers, which gives the refused
    // connection expected below.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString nowhere = QStringLiteral("http://127.0.0.1:%1/source.json").arg(probe.serverPort());
    probe.close();
    // Each reason is written once and checked in both places where it appears: after the address
    // on the error stream, and after "the source could not be downloaded: " in the validate
    // report.
    const struct {
        QString address;
        std::string reason;
    } cases[] = {
        {server.url("/gone.json"), "the server answered with HTTP status 404"},
        {server.url("/huge.json"), "it is larger than 1 GiB, more than a source can be"},
        {server.url("/page.json"), "the server sent a web page, not a source's JSON"},
        {nowhere, "no connection to the server (Connection refused)"},
        {"file://" + folder.path("local.json"), "only http and https addresses can be downloaded"},
        {"ftp://127.0.0.1/source.json", "only http and https addresses can be downloaded"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        const std::string named = "vantor-cli: " + c.address.toStdString() + ": ";
        const auto validated = runCli({"validate", c.address});
        EXPECT_EQ(validated.status, 1);
        EXPECT_EQ(validated.err, named + c.reason + "\n");
        // An unreadable source is counted apart from issues, so the summary shows 0 errors while
        // the exit status is still 1.
        EXPECT_EQ(validated.out, "error: the source could not be downloaded: " + c.reason
                                     + "\n0 issue(s), 0 error(s); 1 file(s) could not be read\n");
        const auto formatted = runCli({"format", c.address});
        EXPECT_EQ(formatted.status, 1);
        EXPECT_EQ(formatted.err, named + c.reason + "\n");
        // A failed format leaves standard output empty, so a pipe or redirect receives no partial
        // source.
        EXPECT_EQ(formatted.out, "");
    }

    const auto broken = runCli({"validate", server.url("/broken.json")});
    EXPECT_EQ(broken.status, 1);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The wording of the JSON error after the address is left open.
    EXPECT_EQ(broken.err.rfind("vantor-cli: " + server.url("/broken.json").toStdString() + ": ", 0), 0u) << broken.err;
}

TEST_F(CliHostedSource, RepairMendsAnOlderHostedFile)
{
    // The app has no "versions" list, so a strict read refuses it. The same address then succeeds
    // with --repair.
    const auto strict = runCli({"format", server.url("/older.json")});
    EXPECT_EQ(strict.status, 1);
    const auto repaired = runCli({"format", "--repair", server.url("/older.json")});
    EXPECT_EQ(repaired.status, 0) << repaired.err;
    // Repair notices go to the error stream, which leaves the mended text alone on standard
    // output. That is why it can be saved below and validated as it stands.
    EXPECT_NE(repaired.err.find(server.url("/older.json").toStdString() + ": repaired apps[0]"), std::string::npos)
        << repaired.err;
    folder.write("mended.json", repaired.out);
    EXPECT_EQ(runCli({"validate", folder.path("mended.json")}).status, 0);
}

// In process, with limits short enough for a test.
TEST(HostedInput, ASilentServerAndABodyPastTheLimitEndTheRead)
{
    HostileServer silent([](QTcpSocket *, const QByteArray &) {});
    HostedSourceFetcher::Limits limits;
    // 300 ms is reported as "1 s" in the message below, not as 0 s.
    limits.silenceMs = 300;
    std::string error;
    // 1 << 20 is 1048576 bytes, or 1 MiB. The silent server sends nothing, so it is the silence
    // limit and not the size that ends this read.
    EXPECT_FALSE(cli::downloadInput(silent.url("/source.json").toString().toStdString(), error, 1 << 20, limits));
    EXPECT_EQ(error, "the server sent nothing for 1 s");

    HostileServer endless([](QTcpSocket *socket, const QByteArray &) {
        HostileServer::flood(socket, HostileServer::head(200, -1), -1, ' ');
    });
    EXPECT_FALSE(cli::downloadInput(endless.url("/source.json").toString().toStdString(), error, 1 << 20));
    // The message states the limit passed in, in a fitting unit: 1 MiB here, 1 GiB for the
    // command's own limit.
    EXPECT_EQ(error, "it is larger than 1 MiB, more than a source can be");

    // Reading again runs the event loop again.
    LocalHttpServer good([](const HttpRequest &) { return HttpResponse::json(200, "{}"); });
    // This server shares the test's thread, so it can answer only while the download below runs
    // the event loop.
    ASSERT_TRUE(good.listen());
    const auto bytes = cli::downloadInput(good.url("/s.json").toString().toStdString(), error, 1 << 20);
    ASSERT_TRUE(bytes) << error;
    EXPECT_EQ(*bytes, "{}");
}

TEST(HostedInput, OnlyASchemeAndColonSlashSlashMakeAnAddress)
{
    // Being an address says nothing about being downloadable: "file" and "git+ssh" pass here, and
    // a scheme other than http or https is turned down later, by the download. Upper case is
    // accepted too.
    for (const char *address : {"https://example.com/s.json", "HTTP://x", "file:///tmp/s.json", "git+ssh://host/repo"})
        EXPECT_TRUE(cli::isAddress(address)) << address;
    for (const char *path : {"source.json", "-", "./a://b.json", "/tmp/https://x", "://x", "1http://x", "c:\\x.json",
                             "my file:/x"})
        EXPECT_FALSE(cli::isAddress(path)) << path;
}

// vantor-cli check-links, the real program against a real server on
// 127.0.0.1 that runs on a thread of its own while the program runs.
#include "CommandRun.h"
#include "DocumentTestSupport.h"
#include "WebServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace vantor::test;

namespace {

// Runs the built program with check-links as its first argument, so callers pass only what follows
// it. An empty list runs the bare command, which the usage test relies on.
CommandRun checkLinks(const QStringList &arguments)
{
    return runCommand(QStringLiteral(VANTOR_CLI_PATH), QStringList{"check-links"} + arguments);
}

// A source of its own, whose links lead back to the server that hosts it.
QByteArray hostedSource(const QByteArray &host)
{
    // The Host header carries the port as well, so the links come out right whichever port the
    // server listens on.
    const QByteArray at = "http://" + host;
    return R"({"name": "S", "iconURL": ")" + at + R"(/icon.png", "apps": [{
        "name": "Foo", "bundleIdentifier": "com.example.foo", "developerName": "D",
        "localizedDescription": "x", "iconURL": ")" + at + R"(/gone.png",
        "versions": [{"version": "1.2", "buildVersion": "34", "date": "2024", "downloadURL": ")" + at +
           R"(/moved.ipa", "size": 1}],
        "appPermissions": {"entitlements": [], "privacy": {}}}]})";
}

// Answers by the path alone and keeps no state between requests, so a test's result does not
// depend on the order in which the links are asked for.
WebAnswer byPath(const WebRequest &request)
{
    if (request.path == "/source.json") {
        WebAnswer answer = WebAnswer::of(200, "application/json");
        answer.body = hostedSource(request.header("Host"));
        return answer;
    }
    if (request.path == "/icon.png" || request.path == "/shot.png") return WebAnswer::of(200, "image/png");
    // Named like an image but served as HTML, so a check that went by the suffix would miss it.
    if (request.path == "/page.png") return WebAnswer::of(200, "text/html");
    // Leads on to /app.ipa, which answers 200, so a link to this path counts as good.
    if (request.path == "/moved.ipa") return WebAnswer::redirect(301, "/app.ipa");
    if (request.path == "/app.ipa") return WebAnswer::of(200, "application/octet-stream");
    // Any other path is missing, /gone.png among them.
    return WebAnswer::of(404, "text/html");
}

class CheckLinksCommand : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running; without a server every link would
    // look broken.
    void SetUp() override { ASSERT_TRUE(server.isListening()); }

    std::string at(const char *path) const { return server.url(QString::fromLatin1(path)).toString().toStdString(); }

    // A Wend source with one app "Foo" whose icon, screenshots and version
    // point at these paths of the server.
    std::string source(const char *icon, const char *shot, const char *download, const std::string &extra = {}) const
    {
        // The extra text goes in right after the name, so it has to bring its own trailing comma,
        // as in "website": "", and may be left empty.
        return R"({"name": "S",)" + extra + R"( "apps": [{
            "name": "Foo", "bundleIdentifier": "com.example.foo", "developerName": "D",
            "localizedDescription": "x", "iconURL": ")" + at(icon) + R"(", "screenshots": [")" + at(shot) + R"("],
            "versions": [{"version": "1.2", "buildVersion": "34", "date": "2024", "downloadURL": ")" + at(download) +
               R"(", "size": 1}],
            "appPermissions": {"entitlements": [], "privacy": {}}}]})";
    }

    // Each test gets a new fixture and with it a new server, so the request counts start at zero.
    WebServer server{byPath};
    TempFolder folder;
};

TEST_F(CheckLinksCommand, ListsEachBrokenLinkAndExitsOne)
{
    // The icon is missing, the screenshot is a page and the header has a scheme that is not asked
    // for. The download is redirected to a good file and so gives no line in the output.
    folder.write("s.json", source("/gone.png", "/page.png", "/moved.ipa", R"( "website": "", "headerURL": "ftp://h/x.png",)"));
    const CommandRun run = checkLinks({folder.path("s.json")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "warning: Source: headerURL is not an http or https address (ftp://h/x.png)\n"
                       "warning: Source: website is empty.\n"
                       "warning: Foo: iconURL answers 404 (" + at("/gone.png") + ")\n"
                       "warning: Foo: screenshots[0].imageURL answers with Content-Type text/html, not an image (" +
                           at("/page.png") + ")\n"
                       "5 links checked, 3 broken\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(CheckLinksCommand, GoodLinksExitZeroAndEachAddressIsAskedOnce)
{
    // The two files hold three links each, six in all, but name only three addresses: /icon.png,
    // /shot.png and /app.ipa. Links are counted where they are named, requests once for each
    // address, even across files.
    folder.write("a.json", source("/icon.png", "/shot.png", "/app.ipa"));
    folder.write("b.json", source("/icon.png", "/icon.png", "/app.ipa"));
    const CommandRun run = checkLinks({folder.path("a.json"), folder.path("b.json")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "6 links checked, 0 broken\n");
    EXPECT_EQ(server.requestCount(), 3);
}

TEST_F(CheckLinksCommand, JsonListsTheFindingsWithAddressStatusAndProblem)
{
    folder.write("s.json", source("/gone.png", "/page.png", "/app.ipa", R"( "website": "",)"));
    const CommandRun run = checkLinks({"--json", folder.path("s.json")});
    EXPECT_EQ(run.status, 1);
    QJsonParseError error;
    const QJsonArray findings = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error).array();
    // A failed parse would give an empty array, so the parse error is checked first and shows the
    // output that caused it.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
    ASSERT_EQ(findings.size(), 3);
    const QJsonObject website = findings[0].toObject();
    EXPECT_EQ(website.value("severity").toString(), "warning");
    EXPECT_EQ(website.value("url").toString(), "");
    // Nothing was asked for an empty address, so there is no status to give. The finding belongs
    // to the source and not to an app, so it has no appBundleID either.
    EXPECT_TRUE(website.value("status").isNull());
    EXPECT_EQ(website.value("problem").toString(), "empty");
    EXPECT_FALSE(website.contains("appBundleID"));
    const QJsonObject icon = findings[1].toObject();
    EXPECT_EQ(icon.value("message").toString().toStdString(), "Foo: iconURL answers 404 (" + at("/gone.png") + ")");
    EXPECT_EQ(icon.value("appBundleID").toString(), "com.example.foo");
    EXPECT_EQ(icon.value("url").toString().toStdString(), at("/gone.png"));
    EXPECT_EQ(icon.value("status").toInt(), 404);
    EXPECT_EQ(icon.value("problem").toString(), "http");
    EXPECT_EQ(findings[2].toObject().value("problem").toString(), "not-image");
    // The server did answer 200; what makes this link broken is its content type.
    EXPECT_EQ(findings[2].toObject().value("status").toInt(), 200);
}

TEST_F(CheckLinksCommand, ReadsAHostedSourceByItsAddressNamingItself)
{
    const std::string hosted = at("/source.json");
    folder.write("local.json", source("/icon.png", "/shot.png", "/app.ipa"));
    const CommandRun run = checkLinks({QString::fromStdString(hosted), folder.path("local.json")});
    EXPECT_EQ(run.status, 1);
    // With two inputs each finding starts with the input it came from, here the address. Each
    // source has three links, and only the hosted one's /gone.png is broken, hence six and one.
    EXPECT_EQ(run.out, hosted + ": warning: Foo: iconURL answers 404 (" + at("/gone.png") + ")\n"
                       "6 links checked, 1 broken\n");
    EXPECT_EQ(run.err, "");
    // The source once, then each of its links and the local file's once.
    const std::vector<WebRequest> requests = server.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().method, "GET");
    EXPECT_EQ(requests.front().path, "/source.json");
    // Holds for the download of the source as well as for the checks of the links.
    for (const WebRequest &request : requests)
        EXPECT_EQ(request.header("User-Agent").toStdString(), "Vantor/" VANTOR_VERSION)
            << request.method.toStdString() << ' ' << request.path.toStdString();
}

// An address that cannot be read is reported as validate reports it.
TEST_F(CheckLinksCommand, AnAddressThatCannotBeReadIsReportedAsValidateDoes)
{
    const std::string cases[] = {"ftp://127.0.0.1/source.json", "file://" + folder.path("s.json").toStdString(),
                                 at("/gone.json")};
    // The file behind the file address does exist when the commands run, so that case is refused
    // for its scheme and not because the file is missing.
    folder.write("s.json", source("/icon.png", "/shot.png", "/app.ipa"));
    for (const std::string &address : cases) {
        SCOPED_TRACE(address);
        // What validate writes is taken as the expected text, so the two commands are held to the
        // same wording without repeating it here.
        const CommandRun validated = runCommand(QStringLiteral(VANTOR_CLI_PATH),
                                                {"validate", QString::fromStdString(address)});
        const CommandRun run = checkLinks({QString::fromStdString(address)});
        EXPECT_EQ(run.status, 1);
        // Must stop the test when there is no text: rfind would then find nothing, and the substr
        // below would throw.
        ASSERT_NE(validated.err, "");
        EXPECT_EQ(run.err, validated.err);
        // The reason is what follows the last colon and space. It keeps its line break, which is
        // why none is added after it below.
        const std::string reason = validated.err.substr(validated.err.rfind(": ") + 2);
        EXPECT_EQ(run.out, "error: the source could not be downloaded: " + reason +
                               "0 links checked, 0 broken; 1 file(s) could not be read\n");
    }
    EXPECT_EQ(server.requestCount(), 2); // only the address on the web, once by each command
}

TEST_F(CheckLinksCommand, UnreadableFilesAndWrongUsage)
{
    folder.write("good.json", source("/icon.png", "/shot.png", "/app.ipa"));
    folder.write("bad.json", R"({"name": 3})");
    // One good file, one whose name is a number and one that does not exist: the good one's three
    // links are still checked, and the other two are counted as unread.
    const CommandRun run = checkLinks({folder.path("good.json"), folder.path("bad.json"), folder.path("none.json")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find(folder.path("bad.json").toStdString() + ": error: the file could not be read: "),
              std::string::npos) << run.out;
    EXPECT_NE(run.out.find("3 links checked, 0 broken; 2 file(s) could not be read\n"), std::string::npos) << run.out;

    // Wrong usage exits with 2, apart from the 1 for broken links and unreadable files.
    EXPECT_EQ(checkLinks({}).status, 2);
    EXPECT_EQ(checkLinks({"--frob", folder.path("good.json")}).status, 2);
}

} // namespace

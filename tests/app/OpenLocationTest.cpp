// Opening a source by its web address from a server on 127.0.0.1: the new
// window has the address's name and no file, the failures show the
// open-failure alert, and a slow download shows its bar.
#include "AppTestSupport.h"

#include "AppDelegate.h"
#include "AppIdentity.h"
#include "DocumentWindow.h"
#include "DownloadBar.h"
#include "EditorTestSupport.h"
#include "HostileServer.h"
#include "LocalHttpServer.h"
#include "LocationOpener.h"
#include "Preferences.h"
#include "RecentSources.h"
#include "ScriptedPrompter.h"
#include "SourceOpener.h"
#include "SourceStore.h"
#include "WelcomeWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// An older layout that opens with repairs: the app carries its one version
// itself.
const char *const olderSource = R"({
  "name": "Lumen",
  "apps": [{
    "name": "Lumen Notes", "bundleIdentifier": "app.lumen.notes", "developerName": "Lumen",
    "localizedDescription": "Notes.", "iconURL": "https://lumen.example/icon.png",
    "version": "1.0", "versionDate": "2023-04-05", "size": 4096, "downloadURL": "https://lumen.example/n.ipa",
    "appPermissions": {"entitlements": [], "privacy": {}}
  }]
})";

// Every request goes through `answer`, which a test may replace at any time, and its path is noted
// in `paths`, so tests can tell how often and for what the server was asked.
class OpenLocationTest : public ::testing::Test {
protected:
    OpenLocationTest()
        : server([this](const HttpRequest &request) {
              // `answer` is looked up at each request, not copied when the server is made, so a
              // replacement takes effect from the next download.
              paths.push_back(request.path);
              return answer(request);
          })
    {
    }

    void SetUp() override
    {
        prompter.reset();
        Preferences::open()->remove(identityKey("recentSources"));
        // Guided setup is left on, so that its absence for an opened source proves something.
        Preferences::setSuppressGuidedSetup(false);
        ASSERT_TRUE(dir.isValid());
        // Must come before address(), as the port in the URL is known only once the server
        // listens.
        ASSERT_TRUE(server.listen());
        delegate.exitApplication = [] {};
        delegate.launch();
    }

    QString address(const char *path) const { return server.url(QLatin1String(path)).toString(); }

    // Open Location… from the welcome window with `typed` as the answer,
    // until the download has ended.
    void openLocation(const QString &typed)
    {
        // Queued first, because the prompter is asked during the openLocation call.
        prompter.textAnswers.push_back(typed);
        delegate.openLocation(delegate.welcomeController());
        LocationOpener *opener = delegate.welcomeController()->findChild<LocationOpener *>();
        // No opener means that no download is running: the address was refused or blank. There is
        // nothing to wait for.
        if (!opener)
            return;
        QPointer<LocationOpener> running = opener;
        // The opener lives as long as its download, alerts included, so once it is gone the
        // results can be checked without further waiting.
        EXPECT_TRUE(waitUntil([&] { return running.isNull(); }));
    }

    ScriptedPrompter &prompter = ScriptedPrompter::instance();
    QTemporaryDir dir;
    // `answer` and `paths` are declared before `server`, whose handler uses them. They are thus
    // ready before it and outlive it.
    std::function<HttpResponse(const HttpRequest &)> answer = [](const HttpRequest &) {
        return HttpResponse::json(200, lumenSource);
    };
    std::vector<QByteArray> paths;
    LocalHttpServer server;
    AppDelegate delegate;
};

} // namespace

TEST_F(OpenLocationTest, OpensInANewWindowNamedForTheAddressWithNoFile)
{
    // The blanks at the end must be trimmed: neither the path requested nor the address kept by
    // the store has them.
    openLocation(address("/feeds/lumen-source.json") + QStringLiteral("  "));

    ASSERT_EQ(prompter.textRequests.size(), 1u);
    EXPECT_EQ(prompter.textRequests[0].title, "Open Location");
    EXPECT_TRUE(prompter.alerts.empty());
    ASSERT_EQ(delegate.documentWindows().size(), 1u);
    DocumentWindow *window = delegate.documentWindows()[0];
    EXPECT_EQ(window->windowTitle(), "lumen-source.json[*] — Vantor");
    EXPECT_FALSE(window->isWindowModified());
    // Without a file URL there is nowhere to save to, so the save below has to ask.
    EXPECT_FALSE(window->store().fileURL());
    EXPECT_EQ(window->store().address(), server.url(QStringLiteral("/feeds/lumen-source.json")));
    EXPECT_EQ(window->store().source().apps.at(0).name, "Lumen Notes");
    // One request, for the exact path: the source is fetched once.
    EXPECT_EQ(paths, std::vector<QByteArray>{"/feeds/lumen-source.json"});
    // Quick enough that no bar showed.
    EXPECT_EQ(delegate.welcomeController()->findChild<QStatusBar *>(), nullptr);
    // A source opened by address is not listed as recent. It enters the list below, as a file,
    // once it is saved.
    EXPECT_TRUE(RecentSources::list().isEmpty());
    EXPECT_EQ(prompter.alerts.size(), 0u) << "no guided setup for an opened source";

    // Save asks where, suggesting the address's name, and the window then
    // shows the file.
    const QString path = dir.filePath(QStringLiteral("saved.json"));
    prompter.saveAnswers.push_back(path);
    EXPECT_TRUE(window->saveDocument());
    ASSERT_EQ(prompter.saveRequests.size(), 1u);
    EXPECT_EQ(prompter.saveRequests[0].suggestedName, "lumen-source.json");
    EXPECT_NE(readFile(path).find("\"Lumen Notes\""), std::string::npos);
    EXPECT_EQ(window->windowTitle(), "saved.json[*] — Vantor");
    EXPECT_EQ(RecentSources::list(), QList<QUrl>{QUrl::fromLocalFile(path)});
}

TEST_F(OpenLocationTest, AnAddressOffTheWebIsRefusedBeforeAnythingIsFetched)
{
    // Two schemes that are not http or https, and an address with no scheme at all, which is
    // refused rather than completed.
    for (const QString &typed : {QStringLiteral("file:///etc/passwd"), QStringLiteral("ftp://127.0.0.1/source.json"),
                                 QStringLiteral("lumen.example/source.json")}) {
        SCOPED_TRACE(typed.toStdString());
        prompter.alerts.clear();
        openLocation(typed);
        ASSERT_EQ(prompter.alerts.size(), 1u);
        EXPECT_EQ(prompter.alerts[0].text,
                  "“" + typed + "” is not a web address. Vantor opens sources from http and https addresses only.");
    }
    // Cancelled, or nothing typed: nothing at all.
    prompter.alerts.clear();
    // An empty optional stands for Cancel. The helper takes only text, so the delegate is called
    // directly.
    prompter.textAnswers.push_back(std::nullopt);
    delegate.openLocation(delegate.welcomeController());
    openLocation(QStringLiteral("   "));
    EXPECT_TRUE(prompter.alerts.empty());
    // Covers all five attempts above: the three refused, the one cancelled and the blank one.
    EXPECT_TRUE(paths.empty());
    EXPECT_TRUE(delegate.documentWindows().empty());
}

TEST_F(OpenLocationTest, FailuresShowTheOpenFailureAlertWithTheAddressAndTheReason)
{
    const struct {
        const char *name;
        HttpResponse response;
        // The words that follow the quoted address. They are matched as a beginning, so "is not a
        // valid source: " leaves the parser's own detail open.
        QString text;
    } cases[] = {
        {"404", HttpResponse::json(404, "{}"), "could not be downloaded: the server answered with HTTP status 404"},
        {"a web page", HttpResponse::json(200, "<!DOCTYPE html><p>Sign in</p>"),
         "could not be downloaded: the server sent a web page, not a source's JSON"},
        {"not JSON", HttpResponse::json(200, "{\"name\": \"Lumen\", "),
         "is not a valid source: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompter.alerts.clear();
        // Holding `c` by reference works because openLocation waits for the download to end within
        // the same pass of the loop.
        answer = [&c](const HttpRequest &) { return c.response; };
        openLocation(address("/source.json"));
        ASSERT_EQ(prompter.alerts.size(), 1u);
        const Alert &alert = prompter.alerts[0];
        EXPECT_EQ(alert.style, Alert::Style::Critical);
        EXPECT_TRUE(alert.text.startsWith("The source at \"" + address("/source.json") + "\" " + c.text))
            << alert.text.toStdString();
        // An empty list means the plain alert, without the offer to open with repairs.
        EXPECT_TRUE(alert.buttons.isEmpty()) << "nothing to repair";
        EXPECT_TRUE(delegate.documentWindows().empty());
    }

    // Nothing listens: the same alert, with the reason.
    prompter.alerts.clear();
    // Listening without naming a port makes the system pick a free one. Closing the probe again
    // leaves a port where connections are refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString nowhere = QStringLiteral("http://127.0.0.1:%1/source.json").arg(probe.serverPort());
    probe.close();
    openLocation(nowhere);
    ASSERT_EQ(prompter.alerts.size(), 1u);
    // The text stops at the bracket because what follows is the reason given for this particular
    // connection failure.
    EXPECT_TRUE(prompter.alerts[0].text.startsWith("The source at \"" + nowhere
                                                   + "\" could not be downloaded: no connection to the server ("))
        << prompter.alerts[0].text.toStdString();
}

TEST_F(OpenLocationTest, ANotQuiteSourceOpensWithRepairsMadeToWhatWasDownloaded)
{
    answer = [](const HttpRequest &) { return HttpResponse::json(200, olderSource); };
    // No alert answer is queued, so this first attempt ends like a press of OK.
    openLocation(address("/older.json"));
    ASSERT_EQ(prompter.alerts.size(), 1u);
    EXPECT_EQ(prompter.alerts[0].buttons.value(SourceOpener::openWithRepairsButton), "Open with Repairs…");
    EXPECT_TRUE(prompter.alerts[0].informativeText.contains("the source on the server stays as it is"));
    EXPECT_TRUE(delegate.documentWindows().empty()) << "OK opens nothing";

    prompter.alerts.clear();
    // Cleared so that the count below covers the second attempt alone.
    paths.clear();
    prompter.alertAnswers.push_back({SourceOpener::openWithRepairsButton, false});
    openLocation(address("/older.json"));
    ASSERT_EQ(delegate.documentWindows().size(), 1u);
    EXPECT_EQ(paths.size(), 1u) << "the repairs are made to the bytes already downloaded";
    DocumentWindow *window = delegate.documentWindows()[0];
    // The repairs are changes that have not been saved anywhere, so the window starts out
    // modified.
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(window->windowTitle(), "older.json[*] — Vantor");
    EXPECT_FALSE(window->store().fileURL());
    // The version the app carried itself, "1.0", has become the one entry of its version list.
    EXPECT_EQ(window->store().source().apps.at(0).versions.size(), 1u);

    // Closing asks to save it, under its address's name.
    prompter.alertAnswers.push_back({1, false}); // Don't Save
    window->close();
    // The first alert is the offer of repairs, the second the question on closing.
    ASSERT_EQ(prompter.alerts.size(), 2u);
    EXPECT_EQ(prompter.alerts[1].text, "Do you want to save the changes you made to “older.json”?");
}

TEST_F(OpenLocationTest, ASilentServerEndsAtItsLimitAndASlowDownloadShowsItsBar)
{
    // Accepts the request and never replies, so only the silence limit can end the download.
    HostileServer silent([](QTcpSocket *, const QByteArray &) {});
    HostedSourceFetcher::Limits limits;
    // Long enough for the bar to show before the download ends, yet short for a test. The alert
    // gives it in whole seconds: 900 ms reads as "1 s".
    limits.silenceMs = 900;
    QPointer<LocationOpener> opener =
        delegate.openAddress(silent.url(QStringLiteral("/source.json")), delegate.welcomeController(), limits);
    ASSERT_TRUE(waitUntil([&] { return opener && opener->bar(); }));
    DownloadBar *bar = opener->bar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->label()->text(), "Downloading “source.json”…");
    // A maximum of 0 puts a QProgressBar into its busy state, since no head has arrived to give a
    // size.
    EXPECT_EQ(bar->progressBar()->maximum(), 0) << "no size known: a moving bar";
    EXPECT_EQ(bar->cancelButton()->text(), "Cancel");
    EXPECT_EQ(bar->window(), delegate.welcomeController());

    // From here on `bar` is gone along with its opener.
    ASSERT_TRUE(waitUntil([&] { return opener.isNull(); }));
    ASSERT_EQ(prompter.alerts.size(), 1u);
    EXPECT_EQ(prompter.alerts[0].text, "The source at \"" + silent.url(QStringLiteral("/source.json")).toString()
                                           + "\" could not be downloaded: the server sent nothing for 1 s");
    EXPECT_EQ(delegate.welcomeController()->findChild<QStatusBar *>(), nullptr) << "the bar went with the download";
    EXPECT_TRUE(delegate.documentWindows().empty());
}

TEST_F(OpenLocationTest, ClosingTheWindowEndsItsDownloadQuietly)
{
    const QString path = writeFile(dir, QStringLiteral("lumen.json"), lumenSource);
    DocumentWindow *from = delegate.openFile(path);
    ASSERT_NE(from, nullptr);
    HostileServer endless([](QTcpSocket *socket, const QByteArray &) {
        // The size of -1 stands for a head that announces none, so the download has no known end.
        HostileServer::trickle(socket, HostileServer::head(200, -1), 20);
    });
    QPointer<LocationOpener> opener = delegate.openAddress(endless.url(QStringLiteral("/source.json")), from);
    // Waits for the request to arrive, so that the window closes on a download under way and not
    // on one yet to start.
    ASSERT_TRUE(waitUntil([&] { return endless.requests == 1; }));
    from->close();
    ASSERT_TRUE(waitUntil([&] { return opener.isNull(); }));
    // An alert raised by the ended download could come late. This gives it the time to show.
    spin(100);
    EXPECT_TRUE(prompter.alerts.empty());
    EXPECT_TRUE(delegate.documentWindows().empty());
}

/*
 * Runs the download flow from the check of an ID through the question, the save panel, the
 * download and the unzipping to the pre-filled version. The fixture points the flow at a local
 * marketplace, records its signals and lets a scripted prompter answer the dialogs. That
 * marketplace reports an ordinary ID as processing on its first check and as ready on the next, so
 * many tests check twice. Answers have to be queued before the check that will ask for them.
 */
#include "ADPDownloadFlow.h"
#include "DialogPrompter.h"
#include "FormsTestSupport.h"
#include "MarketplaceStandIn.h"
#include "ScriptedPrompter.h"
#include "ServiceTestSupport.h"
#include "ZipWriter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QTest>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;
namespace fs = std::filesystem;
using State = ADPDownloadFlow::State;

namespace {

class ADPDownloadFlowTest : public ::testing::Test {
protected:
    ADPDownloadFlowTest()
        : standIn(MarketplaceStandIn::Options{
              .log = [this](const QByteArray &, const QByteArray &path, int) { requests.push_back(path.toStdString()); },
              .http = {}})
    {
        // The prompter is one shared instance, so alerts and answers left by an earlier test would
        // otherwise be counted here.
        ScriptedPrompter::instance().reset();
        // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor,
        // hence EXPECT. The error is read only when the start failed.
        auto started = standIn.start();
        EXPECT_TRUE(started.ok()) << (started.ok() ? "" : started.error().message());
        useMarketplace(standIn.baseURL());
        doc.store.updateSelectedApp([](StoreApp &app) { app.bundleIdentifier = "com.example.tesk"; });
        flow = std::make_unique<ADPDownloadFlow>(doc.store, nullptr);
        QObject::connect(flow.get(), &ADPDownloadFlow::stateChanged, [this](State s) { states.push_back(s); });
        QObject::connect(flow.get(), &ADPDownloadFlow::statusReceived,
                         [this](const ADPStatus &s) { statuses.push_back(s); });
        QObject::connect(flow.get(), &ADPDownloadFlow::progressChanged, [this](double f) { progress.push_back(f); });
    }

    ScriptedPrompter &prompter() { return ScriptedPrompter::instance(); }

    // Checks and waits until the flow is idle again after it started.
    void check(const QString &field)
    {
        // The state has to change within the call itself. Otherwise the wait below could see the
        // old idle state and pass before anything had run.
        const size_t before = states.size();
        flow->checkAndDownload(field, "com.example.tesk");
        ASSERT_GT(states.size(), before) << "the check did not start";
        // The flow is also idle between a check and its download, so tests that download wait for
        // the closing alert as well. A failed ASSERT leaves only this helper, not the test that
        // called it.
        ASSERT_TRUE(waitUntil([&] { return flow->state() == State::idle && !flow->isBusy(); }));
    }

    bool asked(const QString &text) const
    {
        for (const Alert &alert : ScriptedPrompter::instance().alerts)
            if (alert.text == text) return true;
        return false;
    }

    QString zipPath(const std::string &name) const { return QString::fromStdString(folder.path(name).string()); }

    // Declared before standIn, whose log callback writes into it: members are built from top to
    // bottom and destroyed in reverse, so the list outlives the server.
    std::vector<std::string> requests;
    MarketplaceStandIn standIn;
    StoreWithApp doc;
    ScratchFolder folder;
    std::unique_ptr<ADPDownloadFlow> flow;
    std::vector<State> states;
    std::vector<ADPStatus> statuses;
    std::vector<double> progress;
};

} // namespace

TEST_F(ADPDownloadFlowTest, ProcessingThenReadyDownloadsUnzipsAndPreFills)
{
    const size_t versionsBefore = doc.app().versions.size();
    // The padding is deliberate: the ID must be remembered as "adp-1", without the spaces and the
    // line break.
    check("  adp-1\n");
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0].status, "processing");
    EXPECT_TRUE(prompter().alerts.empty()); // not ready: only the card tells
    EXPECT_EQ(flow->rememberedID("com.example.tesk"), "adp-1");

    // No alert answers are queued, and the prompter then goes along with the first button, here
    // Download and later Unzip & Pre-fill.
    prompter().saveAnswers.push_back(zipPath("adp-1.zip"));
    QSignalSpy rebuilt(&doc.store, &SourceStore::selectionDidChange);
    check(QString()); // the remembered ID
    ASSERT_TRUE(waitUntil([&] { return asked("Pre-filled new version"); }));

    EXPECT_EQ(statuses.back().status, "ready");
    // Two checks and one download, each followed by its own return to idle.
    EXPECT_EQ(states, (std::vector<State>{State::checking, State::idle, State::checking, State::idle,
                                          State::downloading, State::idle}));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0.0);
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);

    const auto &alerts = prompter().alerts;
    // The question, the offer to unzip and the closing message; the first check added no alert.
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts[0].text, "The ADP package is ready to be downloaded. Would you like to download it now?");
    EXPECT_EQ(alerts[0].buttons, (QStringList{"Download", "Cancel"}));
    EXPECT_EQ(alerts[1].buttons, (QStringList{"Unzip & Pre-fill", "Not Now"}));
    EXPECT_EQ(alerts[2].informativeText,
              "Unzipped to " + zipPath("adp-1") +
                  " and added version 1.2.0 (build 42).\nHost the unzipped ADP preserving its folder structure, then "
                  "set the new version's Download URL to its manifest.json.");
    ASSERT_EQ(prompter().saveRequests.size(), 1u);
    EXPECT_EQ(prompter().saveRequests[0].suggestedName, "adp-1.zip");

    // The folder stands beside the zip and takes its name without the extension.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"adp-1", "adp-1.zip"}));
    EXPECT_TRUE(fs::exists(folder.path("adp-1/manifest.json")));
    // The pre-fill must announce the changed selection exactly once.
    EXPECT_EQ(rebuilt.count(), 1);
    const StoreApp app = doc.app();
    ASSERT_EQ(app.versions.size(), versionsBefore + 1);
    // The new version goes in at the front, with its numbers taken from the manifest.
    EXPECT_EQ(app.versions[0].version, "1.2.0");
    EXPECT_EQ(app.versions[0].buildVersion, "42");
    EXPECT_EQ(app.versions[0].minOSVersion, "17.0");
    EXPECT_GT(app.versions[0].size, 0);
    // Left empty because the package has yet to be hosted, as the closing message tells the user.
    EXPECT_EQ(app.versions[0].downloadURL, "");
}

TEST_F(ADPDownloadFlowTest, FailedOrExpiredChecksEndIdleAndWriteNothing)
{
    struct Case {
        const char *id;
        bool alert;
        const char *message;
    };
    // An expired package is a valid answer: its status is delivered and no alert appears. The
    // other two are failures, with one alert and no status.
    for (const Case c : {Case{"expired-7", false, ""}, Case{"error-503", true, "503"},
                         Case{"garbled", true, "Could not parse"}}) {
        // All cases share one fixture, so what the previous one left is cleared. The states may
        // stay, as check() only looks for growth.
        prompter().reset();
        statuses.clear();
        check(QString::fromUtf8(c.id));
        EXPECT_FALSE(flow->isBusy()) << c.id;
        EXPECT_EQ(prompter().alerts.size(), c.alert ? 1u : 0u) << c.id;
        EXPECT_TRUE(prompter().saveRequests.empty()) << c.id;
        EXPECT_TRUE(folder.entries().empty()) << c.id;
        if (c.alert) {
            EXPECT_EQ(prompter().alerts[0].buttons, QStringList()) << c.id;
            EXPECT_TRUE(statuses.empty()) << c.id;
            EXPECT_TRUE(prompter().alerts[0].text.contains(QString::fromUtf8(c.message))) << prompter().alerts[0].text.toStdString();
        } else {
            ASSERT_EQ(statuses.size(), 1u);
            // Comparing the optional with true fails for an absent value as well as for false.
            EXPECT_EQ(statuses[0].downloadExpired, true);
        }
    }
}

TEST_F(ADPDownloadFlowTest, ASecondCheckIsRefusedWhileOneRuns)
{
    flow->checkAndDownload("adp-2", "com.example.tesk");
    EXPECT_TRUE(flow->isBusy());
    // No event loop runs between the two calls, so the first check is surely still open. The
    // request list then shows that adp-3 was never sent.
    flow->checkAndDownload("adp-3", "com.example.tesk");
    ASSERT_TRUE(waitUntil([&] { return !flow->isBusy(); }));
    EXPECT_EQ(requests, (std::vector<std::string>{"/v1/adps/adp-2"}));
}

TEST_F(ADPDownloadFlowTest, WithoutAnIdTheUserIsWarnedAndNothingIsAsked)
{
    flow->checkAndDownload(" \t", "com.example.tesk");
    ASSERT_EQ(prompter().alerts.size(), 1u);
    EXPECT_EQ(prompter().alerts[0].text, "Enter an ADP ID first.");
    EXPECT_EQ(prompter().alerts[0].style, Alert::Style::Warning);
    // The warning comes before the flow leaves idle, so not even a checking state is reported.
    EXPECT_TRUE(states.empty());

    // Another app with the same bundle identifier shares the remembered ID.
    flow->rememberID("com.example.tesk", " adp-9 ");
    flow->checkAndDownload("", "com.example.tesk");
    ASSERT_TRUE(waitUntil([&] { return !flow->isBusy(); }));
    // The remembered " adp-9 " reaches the path trimmed, and the refused attempt before it sent
    // nothing.
    EXPECT_EQ(requests, (std::vector<std::string>{"/v1/adps/adp-9"}));
}

TEST_F(ADPDownloadFlowTest, DecliningOrCancellingStopsBeforeAnyDownload)
{
    check("adp-4"); // processing
    // The 1 is the position of the button in {"Download", "Cancel"}. The answer is used up by one
    // alert, so the third check gets as far as the save panel.
    prompter().alertAnswers.push_back({1, false}); // Cancel
    check("adp-4");
    EXPECT_TRUE(prompter().saveRequests.empty());
    check("adp-4");  // Download, then the panel is cancelled (no queued answer)
    ASSERT_EQ(prompter().saveRequests.size(), 1u);
    EXPECT_EQ(prompter().saveRequests[0].suggestedName, "adp-4.zip");
    check("../up/adp-4"); // processing: a name with folders in it is suggested as a plain name
    check("../up/adp-4");
    ASSERT_EQ(prompter().saveRequests.size(), 2u);
    // Each slash turns into a dash while the dots stay: "../up/adp-4" becomes "..-up-adp-4".
    EXPECT_EQ(prompter().saveRequests[1].suggestedName, "..-up-adp-4.zip");
    EXPECT_EQ(std::count(states.begin(), states.end(), State::downloading), 0);
    EXPECT_TRUE(folder.entries().empty());
    // One request for each of the five checks; declining or cancelling adds none.
    EXPECT_EQ(requests.size(), 5u);
}

TEST_F(ADPDownloadFlowTest, NotNowKeepsTheZipAndSaysWhereItIs)
{
    flow->rememberID("com.example.tesk", "adp-5");
    check(""); // processing
    const size_t versions = doc.app().versions.size();
    // Answers are taken in order, one for each alert, so the second picks index 1 of {"Unzip &
    // Pre-fill", "Not Now"}.
    prompter().alertAnswers = {{0, false}, {1, false}}; // Download, Not Now
    prompter().saveAnswers.push_back(zipPath("adp-5.zip"));
    check("");
    ASSERT_TRUE(waitUntil([&] { return asked("Downloaded"); }));
    EXPECT_EQ(prompter().alerts.back().informativeText,
              "ADP saved to " + zipPath("adp-5.zip") + ".\nHost it preserving its directory structure.");
    // Only the zip, with no unpacked "adp-5" folder beside it.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"adp-5.zip"});
    EXPECT_EQ(doc.app().versions.size(), versions);
}

TEST_F(ADPDownloadFlowTest, AFlowGoneDuringTheDownloadLeavesNoTrace)
{
    check("adp-6");
    prompter().saveAnswers.push_back(zipPath("adp-6.zip"));
    // The flow is about to leave its unique_ptr, so the test needs a handle that turns null by
    // itself once the object is deleted.
    QPointer<ADPDownloadFlow> watched(flow.get());
    // The flow is emitting this very signal, so it must not be deleted on the spot; deleteLater
    // waits for the event loop. Releasing it first keeps the fixture from deleting it a second
    // time.
    QObject::connect(flow.get(), &ADPDownloadFlow::stateChanged, [this](State s) {
        if (s == State::downloading) flow.release()->deleteLater();
    });
    // Called directly because check() reads flow afterwards, and by then that pointer may be
    // empty.
    watched->checkAndDownload("adp-6", "com.example.tesk");
    ASSERT_TRUE(waitUntil([&] { return watched.isNull(); }));
    // Leaves time for a late file or alert to show up before the checks below.
    QTest::qWait(100);
    EXPECT_TRUE(folder.entries().empty());
    EXPECT_EQ(prompter().alerts.size(), 1u); // only the download question
}

// The same warning through the real message box, answered by clicking it.
TEST_F(ADPDownloadFlowTest, TheWarningIsARealMessageBoxWithOneButton)
{
    ScriptedPrompter &scripted = prompter();
    DialogPrompter dialogs;
    // The dialogs object lives only in this test, so the scripted prompter has to be put back
    // before the end.
    Prompter::setCurrent(&dialogs);
    QWidget window;
    window.show();
    ADPDownloadFlow windowed(doc.store, &window);
    QString shown;
    int buttons = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Null until the box is open; the timer then simply tries again 5 ms later.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) return;
        poll.stop();
        shown = box->text();
        buttons = int(box->buttons().size());
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        box->buttons().front()->click();
    });
    // Has to start before the call: the modal box blocks inside checkAndDownload, and only its own
    // event loop lets the timer fire and click the button.
    poll.start(5);
    windowed.checkAndDownload("", "com.example.unknown");
    Prompter::setCurrent(&scripted);
    EXPECT_EQ(shown, "Enter an ADP ID first.");
    EXPECT_EQ(buttons, 1);
    EXPECT_FALSE(windowed.isBusy());
}

// A marketplace of our own whose package has a manifest without version
// numbers, and a download address with a space in it.
TEST_F(ADPDownloadFlowTest, EmptyManifestNumbersDefaultWhileTheMessageShowsThemAsRead)
{
    ZipWriter zip;
    zip.addFile("manifest.json", R"({"shortVersionString": "", "bundleVersion": ""})");
    // The handler uses the server it is being passed to. That works because it runs only when a
    // request comes in, after construction. It reports READY at once, so one check is enough here.
    RecordingServer server([&](const HttpRequest &request) {
        if (request.path.startsWith("/v1/adps/"))
            return HttpResponse::json(200, R"({"status": "READY", "downloadURL": " )" +
                                               server.url("/files/My ADP.zip").toString().toUtf8() + R"( "})");
        HttpResponse file;
        file.contentType = "application/zip";
        file.body = QByteArray::fromStdString(zip.bytes());
        return file;
    });
    // The fixture's flow already exists and must pick up the new address for its next check.
    useMarketplace(server.url("/v1/"));
    prompter().saveAnswers.push_back(zipPath("empty.zip"));
    check("adp-empty");
    ASSERT_TRUE(waitUntil([&] { return asked("Pre-filled new version"); }));
    // The spaces around the address are dropped, while the one inside is sent as %20.
    EXPECT_EQ(server.requests.back().path, "/files/My%20ADP.zip");
    // The message shows the empty numbers as they are, which leaves two spaces after "version".
    // The app itself gets the defaults 1.0 and 1.
    EXPECT_TRUE(prompter().alerts.back().informativeText.contains(" and added version  (build ).\n"))
        << prompter().alerts.back().informativeText.toStdString();
    EXPECT_EQ(doc.app().versions.front().version, "1.0");
    EXPECT_EQ(doc.app().versions.front().buildVersion, "1");
}

TEST(ADPDownloadFlowTextTest, ProgressIsShownInWholePercentTruncated)
{
    EXPECT_EQ(ADPDownloadFlow::progressText(0.0), "Downloading… 0%");
    // 42.7 is cut to 42 rather than rounded. For the same reason 0.999 stays at 99%, so 100% is
    // not shown too early.
    EXPECT_EQ(ADPDownloadFlow::progressText(0.427), "Downloading… 42%");
    EXPECT_EQ(ADPDownloadFlow::progressText(0.999), "Downloading… 99%");
    EXPECT_EQ(ADPDownloadFlow::progressText(1.0), "Downloading… 100%");
}

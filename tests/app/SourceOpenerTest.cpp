// Opening a file through the error alert's offer of repairs, answered through
// the scripted prompter as a user would.
#include "InputLimit.h"
#include "TestFolder.h"
#include "ScriptedPrompter.h"
#include "SourceOpener.h"
#include "SourceStore.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace vantor;
using namespace vantor::test;

namespace {

// Runs SourceOpener::open on files on disk and checks three things: the value it returns, the
// alerts the prompter recorded, and the state the store is left in. Files, queued answers and
// onAsk hooks are all set up before open is called, because the alerts are raised and answered
// inside that call. The prompter is one shared instance, so SetUp resets it, while gtest gives
// each test its own folder and store.
const std::string repairData = VANTOR_SOURCE_DIR "/tests/data/repair/";

// Binary mode keeps the line endings as they are, so texts read this way compare byte for byte. A
// path that cannot be opened yields an empty string, not an error.
std::string readText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces whatever the file held before. The temporary stream is closed at the end of the
// statement, so the text is in the file when the function returns.
void writeText(const std::filesystem::path &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class SourceOpenerTest : public ::testing::Test {
protected:
    void SetUp() override { prompter().reset(); }

    static ScriptedPrompter &prompter() { return ScriptedPrompter::instance(); }

    // A fixture copied into the scratch folder, so that writing it would show.
    QUrl copied(const std::string &name)
    {
        const auto path = folder.path(name + ".json");
        writeText(path, readText(repairData + name + ".json"));
        return QUrl::fromLocalFile(QString::fromStdString(path.string()));
    }

    void answer(int button) { prompter().alertAnswers.push_back(AlertAnswer{button, false}); }

    ScratchFolder folder;
    SourceStore store;
};

} // namespace

TEST_F(SourceOpenerTest, TheErrorAlertOffersTheRepairsAndOkOpensNothing)
{
    const QUrl url = copied("legacy-layout");

    // No answer is queued here, and an alert left unanswered by the script must not open the file
    // either.
    EXPECT_FALSE(SourceOpener::open(store, url, nullptr));

    ASSERT_EQ(prompter().alerts.size(), 1u);
    const Alert &alert = prompter().alerts[0];
    EXPECT_EQ(alert.style, Alert::Style::Critical);
    EXPECT_EQ(alert.text, "The file \"legacy-layout.json\" is not a valid source: apps[0].versions: required key is missing");
    EXPECT_TRUE(alert.informativeText.startsWith("Vantor can open it with 6 repairs")) << alert.informativeText.toStdString();
    EXPECT_EQ(alert.buttons, (QStringList{"OK", "Open with Repairs…"}));
    EXPECT_EQ(alert.escapeButton, 0) << "Escape must not open the file";
    // The expected list ends in a newline that the alert's text does not have, so one is added
    // before comparing.
    EXPECT_EQ(alert.detailedText.toStdString() + "\n", readText(repairData + "legacy-layout.repairs.txt"));
    EXPECT_FALSE(store.fileURL());
    // Declining must leave the document as it was before the call, with nothing of the parsed file
    // in it.
    EXPECT_EQ(store.source(), Source::makeDefault());
}

TEST_F(SourceOpenerTest, OpenWithRepairsOpensTheDocumentDirtyAndWritesNothing)
{
    const QUrl url = copied("privacy-array");
    answer(SourceOpener::openWithRepairsButton);

    EXPECT_TRUE(SourceOpener::open(store, url, nullptr));

    EXPECT_EQ(prompter().alerts.size(), 1u);
    // The repaired document no longer matches the bytes on disk, so it counts as changed from the
    // start, although it already carries the file's URL.
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(store.fileURL(), url);
    EXPECT_EQ(store.source().apps[0].appPermissions.privacy.at("NSCameraUsageDescription"), "Photograph the page.");
    EXPECT_EQ(readText(url.toLocalFile().toStdString()), readText(repairData + "privacy-array.json"));
    // The folder listing also catches a backup or temporary file left beside the document, which
    // comparing the text alone would miss.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"privacy-array.json"});
}

TEST_F(SourceOpenerTest, SoundAndHopelessFilesGetNoOffer)
{
    // The sample is opened where it lies in the source tree, not from a scratch copy.
    EXPECT_TRUE(SourceOpener::open(store, QUrl::fromLocalFile(VANTOR_SOURCE_DIR "/samples/sample-source.json"), nullptr));
    EXPECT_TRUE(prompter().alerts.empty());
    EXPECT_FALSE(store.isDirty());

    for (const std::string name : {"trailing-comma", "wrong-type"}) {
        SCOPED_TRACE(name);
        prompter().reset();
        // The fixture's store already holds the sample's URL by now, so the check for an absent
        // URL below needs a store that has opened nothing.
        SourceStore fresh;
        answer(SourceOpener::openWithRepairsButton); // a stray answer must not open anything
        EXPECT_FALSE(SourceOpener::open(fresh, copied(name), nullptr));
        ASSERT_EQ(prompter().alerts.size(), 1u);
        const Alert &alert = prompter().alerts[0];
        EXPECT_TRUE(alert.buttons.isEmpty()) << "the plain error alert with its lone OK";
        EXPECT_TRUE(alert.detailedText.isEmpty());
        EXPECT_TRUE(alert.informativeText.isEmpty());
        EXPECT_FALSE(fresh.fileURL());
    }
}

// The editor reads no more of a file than vantor-cli does: a larger one (here
// sparse, so that it takes no room) is refused before a byte is read.
TEST_F(SourceOpenerTest, AFileLargerThanAnyInputIsRefusedWithTheLimitInTheAlert)
{
    const auto path = folder.path("huge.json");
    writeText(path, "{");
    // Growing the file needs it to exist, hence the single brace written first. One byte over the
    // limit is the smallest size that has to be refused.
    std::filesystem::resize_file(path, maxInputBytes + 1);

    EXPECT_FALSE(SourceOpener::open(store, QUrl::fromLocalFile(QString::fromStdString(path.string())), nullptr));

    ASSERT_EQ(prompter().alerts.size(), 1u);
    EXPECT_EQ(prompter().alerts[0].text,
              "The file \"huge.json\" could not be opened: larger than 1024 MiB, more than a source can be; not read");
    EXPECT_FALSE(store.fileURL());
}

TEST_F(SourceOpenerTest, AFileThatBreaksWhileTheOfferIsUpIsReportedAndNotOpened)
{
    const QUrl url = copied("build-version");
    answer(SourceOpener::openWithRepairsButton);
    // The prompter records an alert before it calls the hook, so the count is 1 while the offer is
    // up. At the error alert it is 2, and the file is left alone.
    prompter().onAsk = [&](const Alert &) {
        if (prompter().alerts.size() == 1) writeText(url.toLocalFile().toStdString(), "{\"name\": ");
    };

    // Being refused after the offer was accepted shows that the file is read again then; the text
    // read before the offer does not decide the outcome.
    EXPECT_FALSE(SourceOpener::open(store, url, nullptr));

    ASSERT_EQ(prompter().alerts.size(), 2u);
    EXPECT_TRUE(prompter().alerts[1].text.startsWith("The file \"build-version.json\" is not a valid source: JSON syntax error"))
        << prompter().alerts[1].text.toStdString();
    EXPECT_FALSE(store.fileURL());
}

TEST_F(SourceOpenerTest, ReadingShowsTheBusyCursorAndItsAlertsDoNot)
{
    const QUrl url = copied("build-version");
    answer(SourceOpener::openWithRepairsButton);
    // One entry is added per event, so the comparisons below check the number of alerts and loads
    // as well as the cursor: exactly one of each.
    std::vector<bool> busyAtAlert, busyAtLoad;
    prompter().onAsk = [&](const Alert &) { busyAtAlert.push_back(QGuiApplication::overrideCursor() != nullptr); };
    QObject::connect(&store, &SourceStore::documentDidLoad, [&] {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        busyAtLoad.push_back(cursor && cursor->shape() == Qt::WaitCursor);
    });

    EXPECT_TRUE(SourceOpener::open(store, url, nullptr));
    EXPECT_EQ(busyAtAlert, std::vector<bool>{false});
    EXPECT_EQ(busyAtLoad, std::vector<bool>{true});
    // Qt keeps override cursors on a stack, so null here means that each one set during the call
    // was also restored.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Files read ahead while the program starts: what is handed over, and the
// delegate opening them, at once or into a window that waits for the read.
#include "AppTestSupport.h"

#include "AppDelegate.h"
#include "AppIdentity.h"
#include "DocumentWindow.h"
#include "FileReadAhead.h"
#include "JsonPreview.h"
#include "Preferences.h"
#include "RecentSources.h"
#include "ScriptedPrompter.h"
#include "SourceOpener.h"
#include "SourceStore.h"
#include "WelcomeWindow.h"

#include <QAction>
#include <QProcess>
#include <QSettings>
#include <QSplitter>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

using namespace vantor;
using namespace vantor::test;

namespace {

// Checked twice over: all off while a window waits for its file, all on once the document is
// there. A command left out here is not covered by either check.
constexpr DocumentCommand allCommands[] = {DocumentCommand::Save,       DocumentCommand::SaveAs,
                                           DocumentCommand::ExportJson, DocumentCommand::Validate,
                                           DocumentCommand::CheckLinks, DocumentCommand::CopyJson,
                                           DocumentCommand::FieldHelp,  DocumentCommand::ShowFindings,
                                           DocumentCommand::FilterApps};

// A read that waits until the test lets it go.
struct HeldRead {
    // Must stay above `open`, which is initialised from this promise's future; members are
    // initialised in the order of their declaration.
    std::promise<void> gate;
    // Shared, so that the reads of several files can wait at the same gate, and one release() lets
    // them all go.
    std::shared_future<void> open = gate.get_future().share();
    FileReadAhead::Read read()
    {
        // Copies the shared future into the function instead of capturing `this`, so a reading
        // thread does not reach back into the HeldRead object.
        return [open = open](const QUrl &fileURL) {
            open.wait();
            return SourceStore::readFile(fileURL);
        };
    }
    // Once per object: a second set_value() on the same promise throws.
    void release() { gate.set_value(); }
};

QUrl urlOf(const QString &path) { return QUrl::fromLocalFile(path); }

void waitUntilRead(FileReadAhead &ahead, const QString &path)
{
    // Waits at most about five seconds (500 times 10 ms), with the event loop running.
    for (int i = 0; i < 500 && !ahead.isDone(urlOf(path)); ++i)
        QTest::qWait(10);
    // A fatal failure in a helper ends only the helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(ahead.isDone(urlOf(path)));
}

// Rewrites a file from another process, as another program would.
void rewriteFromOutside(const QString &path, const std::string &bytes)
{
    QProcess writer;
    // The path is passed as the shell's $0 and not pasted into the script, so spaces or quotes in
    // it do no harm. The redirection empties and refills the existing file.
    writer.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("cat > \"$0\""), path});
    writer.write(bytes.data(), qint64(bytes.size()));
    // Gives cat its end of input; without it the process would never finish.
    writer.closeWriteChannel();
    ASSERT_TRUE(writer.waitForFinished(5000));
    ASSERT_EQ(writer.exitCode(), 0);
}

std::string renamed(const std::string &source, const char *name)
{
    std::string changed = source;
    const std::string from = "\"Lumen Notes\"";
    // The source must contain "Lumen Notes" in quotes: when find() comes back empty-handed,
    // replace() throws. Only the first occurrence is changed.
    changed.replace(changed.find(from), from.size(), std::string("\"") + name + "\"");
    return changed;
}

TEST(FileReadAheadCandidates, AreTheArgumentsThatAreNeitherOptionsNorTheirValues)
{
    struct Case {
        std::vector<const char *> arguments;
        QStringList candidates;
    };
    // An option that takes a value takes the next argument with it, with one dash or two, so "xcb"
    // and "Fusion" are no files. "-reverse" takes none, so the a.json after it is kept. After "--"
    // everything is a file, even "-platform". An option that ends the line without its value
    // yields nothing.
    const Case cases[] = {
        {{"a.json", "b.json"}, {QStringLiteral("a.json"), QStringLiteral("b.json")}},
        {{"-platform", "xcb", "a.json"}, {QStringLiteral("a.json")}},
        {{"--style", "Fusion", "-reverse", "a.json", "-display", ":1"}, {QStringLiteral("a.json")}},
        {{"-stylesheet", "x.qss", "-qwindowgeometry", "10x10", "b.json"}, {QStringLiteral("b.json")}},
        {{"a.json", "--", "-odd.json", "-platform"},
         {QStringLiteral("a.json"), QStringLiteral("-odd.json"), QStringLiteral("-platform")}},
        {{"-platform"}, {}},
        {{}, {}},
    };
    for (const Case &c : cases) {
        // Place 0 is the program's name, as in main(), and is never a candidate. The casts only
        // fit the type of argv: these are string literals and must not be written to.
        std::vector<char *> argv{const_cast<char *>("vantor")};
        for (const char *argument : c.arguments)
            argv.push_back(const_cast<char *>(argument));
        // The last case has no arguments, and front() on an empty vector is undefined, hence the
        // check in the message.
        EXPECT_EQ(FileReadAhead::candidates(int(argv.size()), argv.data()), c.candidates)
            << (c.arguments.empty() ? "" : c.arguments.front());
    }
}

// Launches a delegate with a FileReadAhead whose reads the test can hold back, and looks at the
// windows, alerts and recent files that follow. Launching with openingWindowSize at 0 gives a
// window that waits; with the default, launch() itself waits for the small files used here.
class FileReadAheadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prompter.reset();
        // The list of recent files is kept in the preferences, so entries from earlier tests would
        // make the checks on it meaningless.
        Preferences::open()->remove(identityKey("recentSources"));
        Preferences::setSuppressGuidedSetup(true);
        ASSERT_TRUE(dir.isValid());
        // Replaces the exit hook with one that does nothing, so that a delegate that decides to
        // exit does not take the test program with it.
        delegate.exitApplication = [] {};
    }

    // The window the delegate opened last; none when there is none.
    DocumentWindow *lastWindow() const
    {
        return delegate.documentWindows().empty() ? nullptr : delegate.documentWindows().back();
    }
    // Launches the delegate with `path` named, as a large file whose read
    // `held` holds up: it opens into a waiting window.
    DocumentWindow *launchWaiting(const QString &path, HeldRead &held)
    {
        // At 0 even the small test file counts as large, so no large one has to be written.
        delegate.openingWindowSize = 0;
        // Returns with the read still held. The caller has to call held.release() before the
        // window can get its document.
        delegate.launch({path}, std::make_unique<FileReadAhead>(QStringList{path}, held.read()));
        return lastWindow();
    }
    void waitUntilOpened(DocumentWindow *window)
    {
        // The wait runs the event loop, which the window needs to receive the file, for about five
        // seconds at most.
        for (int i = 0; i < 500 && window->isOpening(); ++i)
            QTest::qWait(10);
        ASSERT_FALSE(window->isOpening());
    }

    ScriptedPrompter &prompter = ScriptedPrompter::instance();
    QTemporaryDir dir;
    // Declared last and so destroyed first, with its windows, while the folder of their files
    // still exists.
    AppDelegate delegate;
};

TEST_F(FileReadAheadTest, HandsOverEachGoodReadOnceAndNothingThatFailedChangedOrIsNoFile)
{
    const QString good = writeFile(dir, QStringLiteral("good.json"), lumenSource);
    const QString broken = writeFile(dir, QStringLiteral("broken.json"), "{\"apps\": [");
    const QString changed = writeFile(dir, QStringLiteral("changed.json"), lumenSource);
    const QString fifo = dir.filePath(QStringLiteral("fifo.json"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Relative to the current folder, as a command line names them.
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // The names are relative and the current folder is put back right after, so they have to be
    // resolved in the constructor. The lookups below use absolute URLs and would miss them
    // otherwise.
    FileReadAhead ahead({QStringLiteral("good.json"), QStringLiteral("broken.json"), QStringLiteral("changed.json"),
                         QStringLiteral("fifo.json"), QStringLiteral("missing.json")});
    QDir::setCurrent(before);
    // A pipe would keep the reader waiting for ever: it is not read ahead.
    EXPECT_FALSE(ahead.has(urlOf(fifo)));
    EXPECT_FALSE(ahead.has(urlOf(dir.filePath(QStringLiteral("missing.json")))));
    // The file must have been read before it is rewritten; a later read would simply see the new
    // content and have nothing stale to refuse.
    ASSERT_NO_FATAL_FAILURE(waitUntilRead(ahead, changed));
    rewriteFromOutside(changed, renamed(lumenSource, "Changed Outside"));

    // The first take() hands the read over and gives it up, so the second one, below, comes back
    // empty.
    std::optional<SourceStore::FileRead> read = ahead.take(urlOf(good));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->fileURL, urlOf(good));
    EXPECT_EQ(read->decoded.source.apps.at(0).name, "Lumen Notes");
    EXPECT_FALSE(ahead.take(urlOf(good)).has_value()) << "handed over twice";
    EXPECT_FALSE(ahead.take(urlOf(broken)).has_value());
    EXPECT_FALSE(ahead.take(urlOf(changed)).has_value());
}

TEST_F(FileReadAheadTest, OpensWhatWasReadAheadAsAnOrdinaryOpenWould)
{
    const QString path = writeFile(dir, QStringLiteral("lumen.json"), lumenSource);
    const QString changed = writeFile(dir, QStringLiteral("changed.json"), lumenSource);
    // Opens the file without reading ahead, as the model to compare with. It lives to the end of
    // the test because `expected` is its window.
    AppDelegate plain;
    DocumentWindow *expected = plain.openFile(path);
    ASSERT_NE(expected, nullptr);

    // Read by the time it is opened, and still being read then (the window
    // is built meanwhile and takes the file once it is read).
    for (const bool stillReading : {false, true}) {
        SCOPED_TRACE(stillReading);
        // The plain open and the pass before have both listed the file as recent, so the list is
        // emptied for the check at the end to mean something. For the same reason changed.json
        // gets its first content back.
        Preferences::open()->remove(identityKey("recentSources"));
        writeFile(dir, QStringLiteral("changed.json"), lumenSource);
        AppDelegate delegate;
        delegate.exitApplication = [] {};
        HeldRead held;
        // Reading starts with the construction, before any launch: one pass below waits for the
        // read to be done before launch() is called.
        auto ahead = std::make_unique<FileReadAhead>(QStringList{path, changed}, held.read());
        std::thread releaser;
        if (stillReading) {
            // launch() blocks this thread until the file is read, so the release has to come from
            // another one. The pause gives launch() time to get as far as waiting.
            releaser = std::thread([&held] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                held.release();
            });
        } else {
            // Read first, rewritten second: what was read ahead is out of date by the time
            // launch() asks for it.
            held.release();
            ASSERT_NO_FATAL_FAILURE(waitUntilRead(*ahead, changed));
            rewriteFromOutside(changed, renamed(lumenSource, "Changed Outside"));
        }
        delegate.launch({path, changed}, std::move(ahead));
        // Joined before any assertion can leave the loop: destroying a thread that is still
        // joinable ends the program, and the thread uses `held`.
        if (releaser.joinable())
            releaser.join();
        ASSERT_EQ(delegate.documentWindows().size(), 2u);
        // Windows come in the order of the arguments, so 0 is lumen.json and 1 is changed.json.
        DocumentWindow *window = delegate.documentWindows()[0];
        // No waiting for the window here: a small file is in place when launch() returns, even if
        // its read was held up.
        EXPECT_FALSE(window->isOpening());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), expected->windowTitle());
        EXPECT_EQ(window->store().jsonText(), expected->store().jsonText());
        EXPECT_EQ(window->store().mode(), expected->store().mode());
        EXPECT_EQ(window->preview()->documentText().text(), expected->preview()->documentText().text());
        EXPECT_EQ(window->store().diskFile().hash, expected->store().diskFile().hash);
        EXPECT_FALSE(window->store().isDirty());
        // Taking the file in must not count as an edit, so there is no step to undo.
        EXPECT_EQ(window->store().history().count(), 0);
        EXPECT_TRUE(RecentSources::list().contains(urlOf(path)));
        // Changed after it was read: what opens is what the file holds now.
        if (!stillReading) {
            // The outdated read was dropped and the file read again. In the other pass the file
            // was never rewritten.
            EXPECT_EQ(delegate.documentWindows()[1]->store().source().apps.at(0).name, "Changed Outside");
        }
        EXPECT_TRUE(prompter.alerts.empty());
    }
}

TEST_F(FileReadAheadTest, ALargeFileWaitsReadOnlyWithEveryCommandOffThenBecomesTheDocument)
{
    const QString path = writeFile(dir, QStringLiteral("large.json"), lumenSource);
    HeldRead held;
    // That this returns at all shows that launch() does not wait for a large file: the gate can
    // only be opened further down on this same thread.
    DocumentWindow *window = launchWaiting(path, held);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isOpening());
    EXPECT_TRUE(window->isVisible());
    // The waiting window already counts as an open document, so no welcome window is made.
    EXPECT_EQ(delegate.welcomeController(), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("large.json[*] — Vantor"));
    for (DocumentCommand command : allCommands)
        EXPECT_FALSE(window->action(command)->isEnabled()) << int(command);
    EXPECT_FALSE(window->undoAction()->isEnabled());
    EXPECT_FALSE(window->redoAction()->isEnabled());
    EXPECT_FALSE(window->findChild<QToolBar *>()->isVisible());
    EXPECT_FALSE(window->splitter()->isVisible());

    // The read now goes on in the background, and the document arrives in this same window while
    // the wait below runs the event loop.
    held.release();
    ASSERT_NO_FATAL_FAILURE(waitUntilOpened(window));
    EXPECT_EQ(window->store().fileURL(), urlOf(path));
    EXPECT_EQ(window->store().source().apps.at(0).name, "Lumen Notes");
    EXPECT_FALSE(window->store().isDirty());
    EXPECT_EQ(window->store().history().count(), 0);
    EXPECT_TRUE(RecentSources::list().contains(urlOf(path)));
    for (DocumentCommand command : allCommands)
        EXPECT_TRUE(window->action(command)->isEnabled()) << int(command);
    EXPECT_TRUE(window->splitter()->isVisible());
    EXPECT_TRUE(window->findChild<QToolBar *>()->isVisible());
    EXPECT_NE(window->preview()->documentText().text().find("Lumen Notes"), std::string::npos);
    EXPECT_TRUE(prompter.alerts.empty());
}

TEST_F(FileReadAheadTest, TheWaitingWindowIsTitledAsTheOpenedDocumentWillBe)
{
    // "[*]" is the place of the unsaved-changes mark in a title, not in a name.
    const QString path = writeFile(dir, QStringLiteral("odd [*] name.json"), lumenSource);
    HeldRead held;
    DocumentWindow *window = launchWaiting(path, held);
    ASSERT_NE(window, nullptr);
    const QString waiting = window->windowTitle();
    // In a Qt window title a doubled "[*]" stands for the literal characters, and the single one
    // at the end is the place of the mark. A name put in as it is would have lost its own "[*]".
    EXPECT_EQ(waiting, QStringLiteral("odd [*][*] name.json[*] — Vantor"));
    held.release();
    ASSERT_NO_FATAL_FAILURE(waitUntilOpened(window));
    EXPECT_EQ(window->windowTitle(), waiting);
}

TEST_F(FileReadAheadTest, ClosingTheWaitingWindowDropsWhatIsRead)
{
    const QString path = writeFile(dir, QStringLiteral("large.json"), lumenSource);
    HeldRead held;
    DocumentWindow *window = launchWaiting(path, held);
    ASSERT_NE(window, nullptr);
    // Closed while the read is still held, so the result will later arrive for a window that is
    // gone.
    window->close();
    // Lets pending events run, so that the delegate has dropped the window before its list is
    // looked at.
    QTest::qWait(0);
    EXPECT_TRUE(delegate.documentWindows().empty());
    held.release();
    // Time for the late result to do harm, if it were to: it must open no window and show no
    // alert.
    QTest::qWait(100);
    EXPECT_TRUE(delegate.documentWindows().empty());
    // Closing the last window brings up the welcome window, as no document is left.
    ASSERT_NE(delegate.welcomeController(), nullptr);
    EXPECT_TRUE(delegate.welcomeController()->isVisible());
    EXPECT_TRUE(prompter.alerts.empty());
}

// The older layout, which opens only with repairs.
const std::string olderSource = R"({
  "name": "Lumen",
  "apps": [{
    "name": "Lumen Notes", "bundleIdentifier": "app.lumen.notes", "developerName": "Lumen",
    "localizedDescription": "Notes.", "iconURL": "https://lumen.example/icon.png",
    "version": "1.0", "versionDate": "2023-04-05", "size": 4096
  }]
})";

TEST_F(FileReadAheadTest, AFileThatFailsShowsTheUsualAlertAndTheWaitingWindowGoesOrTakesTheRepairs)
{
    const QString path = writeFile(dir, QStringLiteral("older.json"), olderSource);
    {
        // An ordinary open records the alert to compare with. The delegate lives only in this
        // block and is gone before the others are launched.
        AppDelegate plain;
        plain.openFile(path);
    }
    ASSERT_EQ(prompter.alerts.size(), 1u);
    // A copy, because prompter.reset() in the loop clears the recorded alerts.
    const Alert usual = prompter.alerts[0];
    ASSERT_EQ(usual.buttons.value(SourceOpener::openWithRepairsButton), QStringLiteral("Open with Repairs…"));

    // 0 turns the repairs down, the other answer accepts them.
    for (const int answer : {0, SourceOpener::openWithRepairsButton}) {
        SCOPED_TRACE(answer);
        prompter.reset();
        // Queued before the launch, because the alert comes up and is answered inside the event
        // loop, where the test cannot step in.
        prompter.alertAnswers.push_back({answer, false});
        AppDelegate delegate;
        delegate.exitApplication = [] {};
        HeldRead held;
        delegate.openingWindowSize = 0;
        delegate.launch({path}, std::make_unique<FileReadAhead>(QStringList{path}, held.read()));
        ASSERT_EQ(delegate.documentWindows().size(), 1u);
        DocumentWindow *window = delegate.documentWindows()[0];
        // While the read is held nothing is known to be wrong yet, so the alert can only come
        // after the release.
        EXPECT_TRUE(prompter.alerts.empty());
        held.release();
        // Waits for the alert and not for isOpening(): when the repairs are turned down the window
        // goes away, and `window` may no longer be asked.
        for (int i = 0; i < 500 && prompter.alerts.empty(); ++i)
            QTest::qWait(10);
        ASSERT_EQ(prompter.alerts.size(), 1u);
        EXPECT_EQ(prompter.alerts[0].text, usual.text);
        EXPECT_EQ(prompter.alerts[0].buttons, usual.buttons);
        EXPECT_EQ(prompter.alerts[0].detailedText, usual.detailedText);
        QTest::qWait(0);
        if (answer == 0) {
            EXPECT_TRUE(delegate.documentWindows().empty());
            ASSERT_NE(delegate.welcomeController(), nullptr);
            EXPECT_TRUE(delegate.welcomeController()->isVisible());
        } else {
            ASSERT_EQ(delegate.documentWindows().size(), 1u);
            // The window that was waiting takes the repaired document; no second one is opened.
            EXPECT_FALSE(window->isOpening());
            // What is in the window differs from the file because of the repairs, so it counts as
            // unsaved although nobody has typed.
            EXPECT_TRUE(window->store().isDirty());
            EXPECT_EQ(window->store().fileURL(), urlOf(path));
            EXPECT_EQ(window->store().source().apps.at(0).name, "Lumen Notes");
        }
    }
}

TEST_F(FileReadAheadTest, ASmallFileThatFailsWhileStillBeingReadShowsTheUsualAlertAndOpensOnlyWithTheRepairs)
{
    const QString path = writeFile(dir, QStringLiteral("older.json"), olderSource);
    for (const int answer : {0, SourceOpener::openWithRepairsButton}) {
        SCOPED_TRACE(answer);
        prompter.reset();
        prompter.alertAnswers.push_back({answer, false});
        AppDelegate delegate;
        // openingWindowSize keeps its default here, so this small file makes launch() wait instead
        // of opening a waiting window.
        delegate.exitApplication = [] {};
        HeldRead held;
        auto ahead = std::make_unique<FileReadAhead>(QStringList{path}, held.read());
        // Let go while the delegate waits for it, with the window built.
        std::thread releaser([&held] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            held.release();
        });
        delegate.launch({path}, std::move(ahead));
        // Comes before the first assertion, since a failed one returns from the test and would
        // destroy a thread not yet joined.
        releaser.join();
        // Checked without polling: the alert has been shown and answered by the time launch()
        // returns.
        ASSERT_EQ(prompter.alerts.size(), 1u);
        EXPECT_EQ(prompter.alerts[0].buttons.value(SourceOpener::openWithRepairsButton),
                  QStringLiteral("Open with Repairs…"));
        if (answer == 0) {
            // The window built during the read must not stay behind, empty, when the repairs are
            // turned down.
            EXPECT_TRUE(delegate.documentWindows().empty());
            ASSERT_NE(delegate.welcomeController(), nullptr);
            EXPECT_TRUE(delegate.welcomeController()->isVisible());
        } else {
            ASSERT_EQ(delegate.documentWindows().size(), 1u);
            DocumentWindow *window = delegate.documentWindows()[0];
            EXPECT_TRUE(window->isVisible());
            EXPECT_FALSE(window->isOpening());
            EXPECT_TRUE(window->store().isDirty());
            EXPECT_EQ(window->store().fileURL(), urlOf(path));
            EXPECT_EQ(window->store().source().apps.at(0).name, "Lumen Notes");
            // The preview, too, has to show the repaired document, though its window was built
            // before there was any text.
            EXPECT_NE(window->preview()->documentText().text().find("Lumen Notes"), std::string::npos);
        }
    }
}

} // namespace

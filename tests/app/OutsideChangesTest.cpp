// Other programs writing, renaming and deleting the file of an open document,
// as a second process does it, and what the window then shows and saves.
#include "AppTestSupport.h"
#include "RealInput.h"

#include "AppSidebar.h"
#include "DocumentWindow.h"
#include "MessageBar.h"
#include "ScriptedPrompter.h"
#include "SourceSerializer.h"
#include "SourceStore.h"

#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// Two apps; the second is the one a test selects.
std::string twoApps(const std::string &sourceName, bool swapped = false)
{
    const std::string first = R"({"name": "Lumen Notes", "bundleIdentifier": "org.example.lumen.notes", "developerName": "Lumen Labs", "localizedDescription": "Notes.", "iconURL": "https://lumen.example.org/n.png", "versions": [], "appPermissions": {"entitlements": [], "privacy": {}}})";
    const std::string second = R"({"name": "Lumen Draw", "bundleIdentifier": "org.example.lumen.draw", "developerName": "Lumen Labs", "localizedDescription": "Drawings.", "iconURL": "https://lumen.example.org/d.png", "versions": [], "appPermissions": {"entitlements": [], "privacy": {}}})";
    // With `swapped` only the order of the two apps changes, not their content, so a test can tell
    // whether a selection followed the app or merely its position in the list.
    return "{\"name\": \"" + sourceName + "\", \"apps\": [" + (swapped ? second + ", " + first : first + ", " + second)
           + "]}\n";
}

// Fixture for one document at a time. openWindow must run first, because it sets `path`, which the
// tests read back from disk; otherProgram then works on the same folder by the bare names
// "my.json" and "incoming".
class OutsideChangesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The prompter is a single instance shared by all tests, so alerts and queued answers left
        // by an earlier test would otherwise be counted or used here.
        prompter.reset();
        ASSERT_TRUE(dir.isValid());
    }

    // Writes `bytes` to my.json, loads it and hands the store over to the window. The window owns
    // the store from then on, so a reference taken with window->store() is good only while the
    // window lives.
    std::unique_ptr<DocumentWindow> openWindow(const std::string &bytes)
    {
        path = writeFile(dir, QStringLiteral("my.json"), bytes);
        auto store = std::make_unique<SourceStore>();
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and can only be
        // used in a void function.
        EXPECT_TRUE(store->load(QUrl::fromLocalFile(path)));
        auto window = std::make_unique<DocumentWindow>(std::move(store));
        showActive(window.get());
        return window;
    }

    // Another program at work: a shell that runs `script` in the folder, with
    // the new content, when given, in the file "incoming" beside it.
    void otherProgram(const QString &script, const std::string &incoming = {})
    {
        // Without new content nothing is written, and an "incoming" left by an earlier call stays
        // as it was unless a script moved it away. A later script can therefore read the same
        // bytes again.
        if (!incoming.empty())
            writeFile(dir, QStringLiteral("incoming"), incoming);
        QProcess shell;
        shell.setWorkingDirectory(dir.path());
        // start() leaves the NotRunning state before it returns, so the wait below does not end
        // before the shell has begun its work.
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
        // The window goes on meanwhile, as it would beside a real program.
        ASSERT_TRUE(QTest::qWaitFor([&] { return shell.state() == QProcess::NotRunning; }, 10000));
        ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    }

    // A real click in the middle of it.
    static void press(QWidget *widget)
    {
        // barButton returns null when it finds no such button; this turns that into a failure
        // instead of a crash. The assertion leaves only this helper, and the calling test goes on.
        ASSERT_NE(widget, nullptr);
        click(widget, widget->rect().center());
    }

    // Keeps the event loop running until the condition holds, for at most 10 seconds. The result
    // is false when the time runs out, so a caller has to check it.
    static bool waitFor(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(condition, 10000);
    }

    // Long enough for the window to have looked at the file at least once.
    static void letTheWatcherLook() { QTest::qWait(3 * 300); }

    // Finds a button by its exact title, so a changed label fails here. The failure is recorded at
    // once and null is returned for press to catch.
    QPushButton *barButton(DocumentWindow &window, const QString &title)
    {
        for (QPushButton *button : window.messageBar()->buttons())
            if (button->text() == title)
                return button;
        ADD_FAILURE() << "no button " << title.toStdString();
        return nullptr;
    }

    // Changes the name through the real field and commits it with Return. The dirty check proves
    // that the text reached the store; without it a lost keystroke would make the tests of unsaved
    // changes pass or fail for the wrong reason.
    void edit(DocumentWindow &window, const QString &name)
    {
        typeInto(nameField(window), name);
        QTest::keyClick(nameField(window), Qt::Key_Return);
        ASSERT_TRUE(window.store().isDirty());
    }

    ScriptedPrompter &prompter = ScriptedPrompter::instance();
    QTemporaryDir dir;
    QString path;
};

TEST_F(OutsideChangesTest, ACleanDocumentIsReadAgainKeepingTheSelectedAppByItsBundleID)
{
    auto window = openWindow(twoApps("Lumen Apps"));
    SourceStore &store = window->store();
    store.setSelection(Selection::app(store.source().apps[1].id));

    // Renamed over the file, as editors and git save; the apps change places.
    otherProgram(QStringLiteral("mv incoming my.json"), twoApps("Renamed Elsewhere", true));
    // The name is what tells the new content from the old, so waiting for it means the reload has
    // happened before anything else is checked.
    ASSERT_TRUE(waitFor([&] { return store.source().name == "Renamed Elsewhere"; }));

    EXPECT_FALSE(store.isDirty());
    ASSERT_NE(store.selectedApp(), nullptr);
    EXPECT_EQ(store.selectedApp()->bundleIdentifier, "org.example.lumen.draw");
    // Lumen Draw was apps[1] and is apps[0] after the swap. Its expected row is 1, as one row of
    // the sidebar comes before the apps; a selection kept by position would be on row 2.
    EXPECT_EQ(window->sidebar()->listView()->currentIndex().row(), 1);
    EXPECT_TRUE(window->messageBar()->isVisible());
    EXPECT_EQ(window->messageBar()->text(),
              QStringLiteral("The file was changed by another program and has been reloaded."));
    // A clean document has nothing to lose, so the bar only informs and offers no choice.
    EXPECT_TRUE(window->messageBar()->buttons().empty());
    press(window->messageBar()->closeButton());
    EXPECT_FALSE(window->messageBar()->isVisible());

    // Written in place this time, and again: each is read.
    otherProgram(QStringLiteral("cat incoming > my.json"), twoApps("Third Name"));
    // The mv above put a different file under the same name. Seeing this in-place write shows that
    // the window follows the path and not the file it first opened.
    ASSERT_TRUE(waitFor([&] { return store.source().name == "Third Name"; }));
    EXPECT_TRUE(prompter.alerts.empty());
}

TEST_F(OutsideChangesTest, ADirtyDocumentKeepsItsChangesAndSaveAsksBeforeReplacingTheirs)
{
    auto window = openWindow(twoApps("Lumen Apps"));
    SourceStore &store = window->store();
    edit(*window, QStringLiteral("Mine"));

    const std::string theirs = twoApps("Theirs");
    otherProgram(QStringLiteral("mv incoming my.json"), theirs);
    // The wait is for the bar and not for a new name, because the name in the store must stay as
    // it is here.
    ASSERT_TRUE(waitFor([&] { return window->messageBar()->isVisible(); }));
    EXPECT_EQ(window->messageBar()->text(), QStringLiteral("The file was changed by another program."));
    // Fatal, as the next two lines index into the list.
    ASSERT_EQ(window->messageBar()->buttons().size(), 2u);
    EXPECT_EQ(window->messageBar()->buttons()[0]->text(), QStringLiteral("Reload"));
    EXPECT_EQ(window->messageBar()->buttons()[1]->text(), QStringLiteral("Keep My Changes"));
    EXPECT_EQ(store.source().name, "Mine");
    EXPECT_TRUE(store.isDirty());

    press(barButton(*window, QStringLiteral("Keep My Changes")));
    EXPECT_FALSE(window->messageBar()->isVisible());
    EXPECT_EQ(store.source().name, "Mine");

    // Save asks; Cancel leaves the other program's file as it is.
    prompter.alertAnswers.push_back({1, false});
    // The answer is the index of a button: 1 is "Cancel" in the list checked below. It has to be
    // queued before the click, because the question is asked and answered while the click is
    // handled.
    press(window->saveButton());
    ASSERT_EQ(prompter.alerts.size(), 1u);
    // A reference into the prompter's list, used only before the next save adds another alert to
    // it.
    const Alert &question = prompter.alerts[0];
    EXPECT_EQ(question.text, QStringLiteral("“my.json” was changed by another program since you opened it."));
    EXPECT_EQ(question.informativeText, QStringLiteral("Saving replaces those changes with yours."));
    EXPECT_EQ(question.buttons, (QStringList{"Save Anyway", "Cancel"}));
    EXPECT_TRUE(question.windowModal);
    EXPECT_EQ(readFile(path), theirs);
    EXPECT_TRUE(store.isDirty());

    // "Save Anyway" writes ours, and that save is no news to the window.
    prompter.alertAnswers.push_back({0, false});
    press(window->saveButton());
    EXPECT_EQ(readFile(path), SourceSerializer::encodeString(store.source(), store.mode()));
    EXPECT_FALSE(store.isDirty());
    letTheWatcherLook();
    EXPECT_FALSE(window->messageBar()->isVisible());
    // The file now holds what this window wrote, so a further save has nothing of others to
    // replace. The count stays at 2: one question cancelled, one answered with "Save Anyway".
    press(window->saveButton());
    EXPECT_EQ(prompter.alerts.size(), 2u);
}

TEST_F(OutsideChangesTest, ReloadFromTheBarAsksThenDiscardsTheUnsavedChanges)
{
    auto window = openWindow(twoApps("Lumen Apps"));
    SourceStore &store = window->store();
    edit(*window, QStringLiteral("Mine"));
    otherProgram(QStringLiteral("cat incoming > my.json"), twoApps("Theirs"));
    ASSERT_TRUE(waitFor([&] { return window->messageBar()->isVisible(); }));

    // Two rounds with the same button: answer 1 cancels and must leave "Mine" in place, answer 0
    // reloads and must bring "Theirs". Alerts add up over the rounds, hence one after the first
    // and two after the second.
    for (int answer : {1, 0}) {
        prompter.alertAnswers.push_back({answer, false});
        press(barButton(*window, QStringLiteral("Reload")));
        ASSERT_EQ(prompter.alerts.size(), answer == 1 ? 1u : 2u);
        EXPECT_EQ(prompter.alerts.back().buttons, (QStringList{"Reload", "Cancel"}));
        if (answer == 1) {
            EXPECT_EQ(store.source().name, "Mine");
            // The bar is gone with the answer; the next change brings it back.
            otherProgram(QStringLiteral("touch -d '2001-01-01' my.json; cat incoming > my.json"));
            // "incoming" is still there, since cat only read it, so the file gets the same bytes
            // as before with a new time. That must be enough to show the bar again after a
            // cancelled reload.
            ASSERT_TRUE(waitFor([&] { return window->messageBar()->isVisible(); }));
        }
    }
    EXPECT_EQ(store.source().name, "Theirs");
    EXPECT_FALSE(store.isDirty());
    EXPECT_FALSE(window->messageBar()->isVisible());
}

TEST_F(OutsideChangesTest, OwnSavesAndTouchesAreNoNews)
{
    auto window = openWindow(twoApps("Lumen Apps"));
    for (const QString &name : {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")}) {
        edit(*window, name);
        press(window->saveButton());
        // Each round begins only once the save before it has gone through. Had a save been taken
        // for another program's change, the next one would have asked, which the check for no
        // alerts at the end would show.
        ASSERT_FALSE(window->store().isDirty());
    }
    // Same bytes, new times: not a change.
    otherProgram(QStringLiteral("touch my.json; cp my.json incoming; mv incoming my.json"));
    // After cp and mv the name belongs to a new file with new times but equal bytes, so a check by
    // time or file identity alone would raise a false notice.
    letTheWatcherLook();
    EXPECT_FALSE(window->messageBar()->isVisible());
    EXPECT_TRUE(prompter.alerts.empty());
    EXPECT_EQ(window->store().source().name, "Three");
}

TEST_F(OutsideChangesTest, AFileStillBeingWrittenIsReadOnceQuietAndABrokenOneSaysWhy)
{
    auto window = openWindow(twoApps("Lumen Apps"));
    SourceStore &store = window->store();
    int loads = 0;
    // Connected after openWindow, so the first load is not counted and a single reload makes 1.
    QObject::connect(&store, &SourceStore::documentDidLoad, [&] { ++loads; });
    const std::string full = twoApps("Written Slowly");

    // Half a file at a time, 100 ms apart: the window waits for the end and
    // says nothing of the halves.
    QStringList barTexts;
    // Looks at the bar every 5 ms while the event loop runs, and keeps each different text once.
    // This catches a message that was shown only briefly between two pieces. The timer is declared
    // after the window and the list, so it is destroyed before what its handler uses.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (window->messageBar()->isVisible() && !barTexts.contains(window->messageBar()->text()))
            barTexts << window->messageBar()->text();
    });
    watch.start(5);
    QString script;
    // For a text of 1000 bytes the file is rewritten with its first 250, 500, 750 and then all
    // 1000 bytes. Each `>` also empties the file first, so the window could meet an empty file as
    // well as cut-off JSON.
    for (size_t cut : {full.size() / 4, full.size() / 2, full.size() * 3 / 4, full.size()})
        script += QStringLiteral("head -c %1 incoming > my.json; sleep 0.1; ").arg(cut);
    otherProgram(script, full);
    ASSERT_TRUE(waitFor([&] { return store.source().name == "Written Slowly"; }));
    letTheWatcherLook();
    EXPECT_EQ(loads, 1);
    // The texts are joined with '|', so a single complaint about an unfinished piece would make
    // this comparison fail, even if the last message was right.
    EXPECT_EQ(barTexts.join(QLatin1Char('|')).toStdString(), "The file was changed by another program and has been reloaded.");
    EXPECT_TRUE(prompter.alerts.empty());

    // Left broken: the document stays and the bar says why.
    otherProgram(QStringLiteral("printf '{\"name\": ' > my.json"));
    // Waits for the words and not for the bar to appear, since the bar may still be showing the
    // notice of the reload.
    ASSERT_TRUE(waitFor([&] { return window->messageBar()->text().contains(QStringLiteral("not a valid source")); }));
    EXPECT_TRUE(window->messageBar()->text().startsWith(QStringLiteral("The file was changed by another program")));
    EXPECT_EQ(store.source().name, "Written Slowly");
    EXPECT_TRUE(prompter.alerts.empty());
}

TEST_F(OutsideChangesTest, ADeletedFileMakesTheDocumentUnsavedAndSaveWritesItBack)
{
    for (const QString &script : {QStringLiteral("rm my.json"), QStringLiteral("mv my.json elsewhere.json")}) {
        SCOPED_TRACE(script.toStdString());
        // Both rounds run in one test, so SetUp does not clear the prompter between them.
        // openWindow writes my.json anew for the second round.
        prompter.reset();
        auto window = openWindow(twoApps("Lumen Apps"));
        otherProgram(script);
        ASSERT_TRUE(waitFor([&] { return window->messageBar()->isVisible(); }));
        EXPECT_EQ(window->messageBar()->text(), QStringLiteral("The file was deleted or moved by another program."));
        // Nothing was edited, yet the document counts as unsaved, because its content is no longer
        // in the file it belongs to.
        EXPECT_TRUE(window->store().isDirty());
        EXPECT_TRUE(window->isWindowModified());
        // The document keeps its old address even when the file lives on as elsewhere.json. Save
        // can thus write it back without asking for a place, and with no file there it has nothing
        // to warn about.
        EXPECT_EQ(window->store().fileURL(), QUrl::fromLocalFile(path));

        press(window->saveButton());
        EXPECT_TRUE(prompter.alerts.empty());
        EXPECT_EQ(readFile(path), SourceSerializer::encodeString(window->store().source(), window->store().mode()));
        EXPECT_FALSE(window->store().isDirty());
        EXPECT_FALSE(window->messageBar()->isVisible());
    }
}

} // namespace

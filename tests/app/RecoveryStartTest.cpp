// Start-up after an instance ended without closing: the question over the
// welcome window, what Recover and Discard do, saving a recovered document,
// and recovery files that cannot be read.
#include "AppTestSupport.h"

#include "AppDelegate.h"
#include "DocumentRecovery.h"
#include "DocumentText.h"
#include "DocumentWindow.h"
#include "RecoveryFiles.h"
#include "ScriptedPrompter.h"
#include "SourceStore.h"
#include "WelcomeWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// The names of the recovery files directly in the folder, without their path. Subfolders are not
// searched, and a folder that does not exist gives an empty list.
QStringList recoveryFiles()
{
    return QDir(recoveryFolderPath()).entryList({QStringLiteral("*.recovery")}, QDir::Files);
}

// The tests first leave recovery files behind and then call launch on the delegate, which stands
// for the next start of the program. Files left after launch would not be part of its question.
class RecoveryStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prompter.reset();
        ASSERT_TRUE(dir.isValid());
        // Replaces what the delegate calls to end the application with nothing, so a quit or a
        // last closed window does not end the test program.
        delegate.exitApplication = [] {};
        path = writeFile(dir, QStringLiteral("my.json"), lumenSource);
    }

    // What an instance that ended without closing leaves behind: the unsaved
    // text of a document in a recovery file whose owner is gone.
    static void leaveBehind(SourceStore &store)
    {
        // Only unsaved changes are kept for recovery, so a clean store would leave no file and the
        // test would have nothing to recover.
        ASSERT_TRUE(store.isDirty());
        // A second RecoveryFiles on the same folder plays the instance that ended. It is declared
        // before the recovery that refers to it and so outlives it; when both go at the end of the
        // function, the file stays and has no owner.
        RecoveryFiles gone(recoveryFolderPath());
        DocumentText text(store);
        DocumentRecovery recovery(store, text, gone);
        recovery.writeNow();
        // The write has to be finished before `gone` is destroyed and before a test counts on the
        // file being there.
        gone.waitForWrites();
        ASSERT_FALSE(recovery.file().isEmpty());
        // Later changes get later times.
        QTest::qWait(5);
    }

    // my.json, renamed and left unsaved; returns the text it had.
    std::string leaveMyJsonBehind(const std::string &name)
    {
        SourceStore store;
        EXPECT_TRUE(store.load(QUrl::fromLocalFile(path)));
        store.setSourceField(QStringLiteral("Change Name"), &Source::name, name);
        leaveBehind(store);
        return store.jsonText();
    }

    ScriptedPrompter &prompter = ScriptedPrompter::instance();
    QTemporaryDir dir;
    QString path;
    AppDelegate delegate;
};

TEST_F(RecoveryStartTest, RecoverOpensEachUnsavedAtItsFileBeforeTheFilesNamedOnStart)
{
    const std::string recoveredText = leaveMyJsonBehind("Recovered Apps");
    SourceStore untitled;
    untitled.setSourceField(QStringLiteral("Change Name"), &Source::name, std::string("Untitled Work"));
    leaveBehind(untitled);
    // A third document, passed to launch as on a command line. It must open after the two
    // recovered ones, so the windows are expected as my.json, the untitled one, named.json.
    const QString named = writeFile(dir, QStringLiteral("named.json"), lumenSource);

    prompter.alertAnswers.push_back({0, false});
    delegate.launch({named});

    ASSERT_EQ(prompter.alerts.size(), 1u);
    const Alert &question = prompter.alerts[0];
    EXPECT_EQ(question.text, QStringLiteral("Vantor did not close normally. Recover the unsaved changes?"));
    // One line for each document, in the order in which the work was changed; the pause in
    // leaveBehind keeps the two times apart.
    const QStringList listed = question.informativeText.split(QLatin1Char('\n'));
    ASSERT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed[0].startsWith(QStringLiteral("my.json — last changed "))) << listed[0].toStdString();
    EXPECT_TRUE(listed[1].startsWith(QStringLiteral("Untitled — last changed "))) << listed[1].toStdString();
    EXPECT_EQ(question.buttons, (QStringList{QStringLiteral("Recover"), QStringLiteral("Discard")}));
    EXPECT_TRUE(question.windowModal);

    ASSERT_EQ(delegate.documentWindows().size(), 3u);
    SourceStore &recovered = delegate.documentWindows()[0]->store();
    EXPECT_EQ(recovered.fileURL(), QUrl::fromLocalFile(path));
    EXPECT_TRUE(recovered.isDirty());
    EXPECT_EQ(recovered.jsonText(), recoveredText);
    SourceStore &recoveredUntitled = delegate.documentWindows()[1]->store();
    EXPECT_FALSE(recoveredUntitled.fileURL());
    EXPECT_TRUE(recoveredUntitled.isDirty());
    EXPECT_EQ(recoveredUntitled.source().name, "Untitled Work");
    EXPECT_EQ(delegate.documentWindows()[2]->store().fileURL(), QUrl::fromLocalFile(named));

    // The recovered work is this instance's own now: kept, and no one's to offer.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(QFileInfo::exists(delegate.documentWindows()[size_t(i)]->recovery()->file()));
    // Yet another RecoveryFiles looks for files without an owner, as a further start of the
    // program would. Finding none while both files exist shows that the running instance has taken
    // them over.
    EXPECT_TRUE(RecoveryFiles(recoveryFolderPath()).claimOrphans()->found().empty());

    // The file is as it was when the work began: Save writes it, without asking.
    ASSERT_TRUE(delegate.documentWindows()[0]->saveDocument());
    // The one alert is the question at start. A second would mean that the save took the untouched
    // file for one changed by another program.
    EXPECT_EQ(prompter.alerts.size(), 1u);
    EXPECT_EQ(readFile(path), recoveredText);
    EXPECT_FALSE(recovered.isDirty());
}

TEST_F(RecoveryStartTest, ASourceReadFromTheWebRecoversWithItsAddress)
{
    const QUrl address(QStringLiteral("https://lumen.example.org/feeds/lumen.json"));
    SourceStore downloaded;
    ASSERT_TRUE(downloaded.loadDownloaded(address, lumenSource));
    downloaded.setSourceField(QStringLiteral("Change Name"), &Source::name, std::string("Edited Download"));
    leaveBehind(downloaded);

    // No answer is queued here; the document is recovered all the same, so the prompter's reply
    // without one counts as Recover.
    delegate.launch();
    ASSERT_EQ(prompter.alerts.size(), 1u);
    EXPECT_TRUE(prompter.alerts[0].informativeText.startsWith(QStringLiteral("lumen.json — last changed ")));
    ASSERT_EQ(delegate.documentWindows().size(), 1u);
    const SourceStore &recovered = delegate.documentWindows()[0]->store();
    // The document has an address but no file: the download was never saved to disk, and
    // recovering it must not make up a place for it.
    EXPECT_FALSE(recovered.fileURL());
    EXPECT_EQ(recovered.address(), address);
    EXPECT_TRUE(recovered.isDirty());
    EXPECT_EQ(recovered.jsonText(), downloaded.jsonText());
}

TEST_F(RecoveryStartTest, SavingRecoveredWorkAsksWhenAnotherProgramChangedTheFileSince)
{
    const std::string recoveredText = leaveMyJsonBehind("Recovered Apps");
    QProcess other;
    // The path is passed as an argument and reaches the script as $0, so it needs no quoting
    // inside the script. The file changes after the work was left behind and before launch, so
    // only what was kept with the recovery can reveal it.
    other.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo '{\"name\": \"Theirs\", \"apps\": []}' > \"$0\""), path});
    ASSERT_TRUE(other.waitForFinished(10000));
    const std::string theirs = readFile(path);

    delegate.launch();
    ASSERT_EQ(delegate.documentWindows().size(), 1u);
    DocumentWindow &window = *delegate.documentWindows()[0];

    prompter.alertAnswers.push_back({1, false});
    EXPECT_FALSE(window.saveDocument());
    // The first alert is the question at start, the second comes from this save. Its answer, 1, is
    // Cancel, so saveDocument reports false.
    ASSERT_EQ(prompter.alerts.size(), 2u);
    EXPECT_EQ(prompter.alerts[1].text, QStringLiteral("“my.json” was changed by another program since you opened it."));
    EXPECT_EQ(readFile(path), theirs) << "Cancel leaves the other program's file as it is";
    EXPECT_TRUE(window.store().isDirty());

    prompter.alertAnswers.push_back({0, false});
    EXPECT_TRUE(window.saveDocument());
    EXPECT_EQ(readFile(path), recoveredText);
}

TEST_F(RecoveryStartTest, DiscardDeletesTheUnsavedWork)
{
    const QStringList earlier = recoveryFiles(); // of this instance's own windows
    leaveMyJsonBehind("Thrown Away");
    QStringList left = recoveryFiles();
    // Takes away the names that were there before, so that the one left is the file of "Thrown
    // Away" and its removal can be checked by name.
    for (const QString &name : earlier)
        left.removeAll(name);
    ASSERT_EQ(left.size(), 1);
    prompter.alertAnswers.push_back({1, false});
    delegate.launch();
    ASSERT_EQ(prompter.alerts.size(), 1u);
    EXPECT_TRUE(delegate.documentWindows().empty());
    EXPECT_TRUE(delegate.welcomeController()->isVisible());
    EXPECT_FALSE(QFileInfo::exists(QDir(recoveryFolderPath()).filePath(left[0])));
    // Discard throws away the unsaved text only; the document's own file keeps the content it had.
    EXPECT_EQ(readFile(path), lumenSource);
}

TEST_F(RecoveryStartTest, UnreadableRecoveryFilesAreReportedAndKeptWhileStartGoesOn)
{
    const QString folder = recoveryFolderPath();
    QDir().mkpath(folder);
    // Writes a recovery file that no running instance owns and returns its bare name, since the
    // checks look for that name in two folders.
    auto orphan = [&](const QByteArray &bytes) {
        const QString file =
            QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("-1.recovery"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return QFileInfo(file).fileName();
    };
    const QString garbage = orphan("\x01\x02 not a recovery file");
    // A valid header followed by JSON that breaks off. The start can name the document from the
    // header and only finds out when recovering it that the text is unusable, unlike the garbage,
    // which has no header to read.
    RecoveryHeader header;
    header.path = path;
    header.changed = QDateTime::currentDateTimeUtc();
    const QString halfWritten = orphan(RecoveryFiles::encodeHeader(header) + "{\"name\": \"Half");
    const QString named = writeFile(dir, QStringLiteral("named.json"), lumenSource);

    delegate.launch({named});

    // The readable header is offered; its text then fails to read.
    ASSERT_EQ(prompter.alerts.size(), 2u);
    // No line break means a single entry: the half-written file is offered, and the garbage is
    // not.
    EXPECT_EQ(prompter.alerts[0].informativeText.count(QLatin1Char('\n')), 0);
    const Alert &report = prompter.alerts[1];
    EXPECT_EQ(report.text, QStringLiteral("Some unsaved changes kept for recovery could not be read."));
    const QString aside = QDir(folder).filePath(QStringLiteral("unreadable"));
    for (const QString &name : {garbage, halfWritten}) {
        // The report has to give the full path in the "unreadable" folder, as the files are moved
        // there and not deleted, and a person may still want to look into them.
        EXPECT_TRUE(report.informativeText.contains(QDir(aside).filePath(name))) << report.informativeText.toStdString();
        EXPECT_TRUE(QFileInfo::exists(QDir(aside).filePath(name)));
        EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(name)));
    }
    // One window only, for the file named on start: the failed recovery opens no empty document
    // and does not keep the named file from opening.
    ASSERT_EQ(delegate.documentWindows().size(), 1u);
    EXPECT_EQ(delegate.documentWindows()[0]->store().fileURL(), QUrl::fromLocalFile(named));

    // Reported once: the next start asks nothing.
    AppDelegate next;
    next.exitApplication = [] {};
    next.launch();
    EXPECT_EQ(prompter.alerts.size(), 2u);
}

TEST_F(RecoveryStartTest, ClosingWithDontSaveRemovesTheWindowsRecoveryFile)
{
    delegate.launch();
    DocumentWindow *window = delegate.openFile(path);
    ASSERT_NE(window, nullptr);
    window->store().setSourceField(QStringLiteral("Change Name"), &Source::name, std::string("Not Wanted"));
    window->recovery()->writeNow();
    RecoveryFiles::instance().waitForWrites();
    // Kept as a copy, because the window and its recovery cannot be asked once the window is
    // closed.
    const QString file = window->recovery()->file();
    ASSERT_TRUE(QFileInfo::exists(file));

    // Button 1 is "Don't Save", after which the unsaved text is unwanted and must not be offered
    // at the next start.
    prompter.alertAnswers.push_back({1, false});
    window->close();
    RecoveryFiles::instance().waitForWrites();
    EXPECT_TRUE(delegate.documentWindows().empty());
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(RecoveryStartTest, AQuitCancelledAfterADontSaveKeepsThatWindowsChangesAgain)
{
    delegate.launch();
    DocumentWindow *first = delegate.openFile(path);
    DocumentWindow *second = delegate.openFile(path);
    // The same file is opened twice and gives two windows, each with unsaved changes and a
    // recovery file of its own, so quitting has two questions to ask.
    for (DocumentWindow *window : {first, second}) {
        window->store().setSourceField(QStringLiteral("Change Name"), &Source::name, std::string("Unsaved"));
        window->recovery()->writeNow();
    }
    RecoveryFiles::instance().waitForWrites();

    prompter.alertAnswers.push_back({1, false}); // Don't Save
    prompter.alertAnswers.push_back({2, false}); // Cancel
    // The first answer gives up one window's changes, the second cancels the whole quit. Nothing
    // may be lost by then: both windows stay, and the one already answered for needs a recovery
    // file again.
    EXPECT_FALSE(delegate.quit());
    RecoveryFiles::instance().waitForWrites();
    ASSERT_EQ(delegate.documentWindows().size(), 2u);
    EXPECT_TRUE(first->store().isDirty());
    // The name is asked for again and not remembered from before, as the changes may now be kept
    // in a different file.
    EXPECT_TRUE(QFileInfo::exists(first->recovery()->file()));
    EXPECT_TRUE(QFileInfo::exists(second->recovery()->file()));
}

} // namespace

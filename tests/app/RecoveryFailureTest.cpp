// A document window whose unsaved changes cannot be kept for recovery: the
// recovery folder cannot be written, then can again.
#include "AppTestSupport.h"

#include "DocumentRecovery.h"
#include "DocumentWindow.h"
#include "MessageBar.h"
#include "Preferences.h"
#include "RecoveryFiles.h"
#include "ScriptedPrompter.h"
#include "SourceStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// Two ways the recovery folder stops taking files, and how each is undone.
struct Breakage {
    const char *name;
    std::function<void(const QString &folder)> breakIt;
    std::function<void(const QString &folder)> mend;
    // True where the breakage rests on permission bits, which do not hold root back. The test
    // skips such an entry when it runs as root, since the folder would still take files.
    bool rootIgnoresIt;
};

const QString aside = QStringLiteral(".aside");

const Breakage breakages[] = {
    // The folder once it is there, else the one it is to be made in (the
    // program makes its own folder its owner's alone again when it makes it).
    {"a folder without write permission",
     [](const QString &folder) {
         const QString parent = QFileInfo(folder).absolutePath();
         ASSERT_TRUE(QDir().mkpath(parent));
         // Whether the recovery folder exists depends on what ran before. If it does not, taking
         // the write permission from its parent keeps it from being made.
         const QString unwritable = QFileInfo::exists(folder) ? folder : parent;
         // Reading and entering stay allowed, so what is in the folder can still be seen and read,
         // but no file can be added.
         ASSERT_TRUE(QFile::setPermissions(unwritable, QFileDevice::ReadOwner | QFileDevice::ExeOwner)); // 0500
     },
     [](const QString &folder) {
         // mend does not know which of the two breakIt changed, so it restores both. The result is
         // not checked, because the folder itself may not exist.
         for (const QString &path : {QFileInfo(folder).absolutePath(), folder})
             QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
     },
     true},
    {"a file where the folder belongs",
     [](const QString &folder) {
         if (QFileInfo::exists(folder)) {
             // Moved away rather than deleted, so the files already kept in it are back after
             // mend.
             ASSERT_TRUE(QDir().rename(folder, folder + aside));
         }
         ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
         QFile file(folder);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write("in the way");
     },
     [](const QString &folder) {
         ASSERT_TRUE(QFile::remove(folder));
         // Without a folder set aside there was none when it was broken. Nothing is put back then,
         // and the program has to make the folder itself at its next write.
         if (QFileInfo::exists(folder + aside)) {
             ASSERT_TRUE(QDir().rename(folder + aside, folder));
         }
     },
     false},
};

// Only the documents are in a folder of each test's own. The recovery folder is the program's,
// used by every window here, so whatever breaks it has to mend it before the next window or test.
class RecoveryFailureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedPrompter::instance().reset();
        Preferences::setSuppressGuidedSetup(true);
        ASSERT_TRUE(dir.isValid());
    }

    QTemporaryDir dir;
};

TEST_F(RecoveryFailureTest, TheBarSaysOnceThatChangesAreNotKeptAndGoesWhenTheyAreOrWhenSaved)
{
    const QString folder = recoveryFolderPath();
    const QString prefix = QStringLiteral("Unsaved changes cannot be kept for recovery: ");
    int run = 0;
    for (const Breakage &breakage : breakages) {
        SCOPED_TRACE(breakage.name);
        if (breakage.rootIgnoresIt && geteuid() == 0) continue;
        auto store = std::make_unique<SourceStore>();
        // Each breakage that runs gets a document of its own, my1.json and then my2.json; a
        // skipped one uses up no number.
        const QString path = writeFile(dir, QStringLiteral("my%1.json").arg(++run), lumenSource);
        ASSERT_TRUE(store->load(QUrl::fromLocalFile(path)));
        DocumentWindow window(std::move(store));
        showActive(&window);
        MessageBar *bar = window.messageBar();
        DocumentRecovery *recovery = window.recovery();
        SourceStore &document = window.store();
        QSignalSpy told(recovery, &DocumentRecovery::failureChanged);
        // Makes one change and asks for its recovery write at once instead of waiting for the
        // program to do it. The outcome may only be known later, which is why the checks after it
        // wait.
        const auto edit = [&](const char *name) {
            document.setSourceField(QStringLiteral("Change Name"), &Source::name, std::string(name));
            recovery->writeNow();
        };

        breakage.breakIt(folder);
        edit("Unkept");
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }, 5000));
        EXPECT_EQ(bar->kind(), MessageBar::Kind::Warning);
        EXPECT_TRUE(bar->text().startsWith(prefix)) << bar->text().toStdString();
        // The message ends in a reason that may bring its own full stop, so exactly one is asked
        // for.
        EXPECT_TRUE(bar->text().endsWith(QLatin1Char('.')) && !bar->text().endsWith(QStringLiteral("..")));
        EXPECT_EQ(told.count(), 1);
        // Each later write fails too and is not told again, not even once
        // the user has closed the bar.
        const auto failedAgain = [&](const char *name) {
            edit(name);
            // A signal sent too often could arrive late. Waiting for the writes to end and then
            // running the event loop for 50 ms gives it time to be counted before the check.
            RecoveryFiles::instance().waitForWrites();
            QTest::qWait(50);
            EXPECT_EQ(told.count(), 1);
        };
        failedAgain("Still Unkept");
        EXPECT_TRUE(bar->isVisible());
        QTest::mouseClick(bar->closeButton(), Qt::LeftButton);
        EXPECT_FALSE(bar->isVisible());
        failedAgain("Unkept Still");
        EXPECT_FALSE(bar->isVisible());

        // Kept again, then failing again: told again, now by the write
        // itself; once a write succeeds the bar goes.
        breakage.mend(folder);
        edit("Kept");
        // Waits for the failure to clear and not for the bar, since the user has closed the bar
        // already and its being hidden proves nothing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return recovery->failure().isEmpty(); }, 5000));
        RecoveryFiles::instance().waitForWrites();
        ASSERT_FALSE(recovery->file().isEmpty());
        EXPECT_TRUE(QFile::exists(recovery->file()));
        breakage.breakIt(folder);
        edit("Unkept Again");
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }, 5000));
        EXPECT_TRUE(bar->text().startsWith(prefix)) << bar->text().toStdString();
        breakage.mend(folder);
        edit("Kept Again");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !bar->isVisible(); }, 5000));
        RecoveryFiles::instance().waitForWrites();
        // The file is compared only after the writes have ended, and with the document's present
        // text, so an older write that merely succeeded is not enough.
        EXPECT_EQ(RecoveryFiles::read(recovery->file())->text, document.jsonText());

        // Saving takes the notice away too.
        breakage.breakIt(folder);
        edit("Unkept Once More");
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }, 5000));
        // One signal for each change of state: failed with "Unkept", cleared with "Kept", failed
        // with "Unkept Again", cleared with "Kept Again" and failed once more here.
        EXPECT_EQ(told.count(), 5);
        // The document is in the test's own folder, so saving works while the recovery folder is
        // still broken. With nothing left unsaved there is no failure to report, although no
        // recovery write has succeeded since.
        EXPECT_TRUE(window.saveDocument());
        EXPECT_FALSE(bar->isVisible());
        EXPECT_TRUE(recovery->failure().isEmpty());
        // Mended before the next round, which begins by breaking the same folder in another way.
        breakage.mend(folder);
        RecoveryFiles::instance().waitForWrites();
        window.closeWithoutAsking();
    }
}

TEST_F(RecoveryFailureTest, KeptAgainTheBarLeavesAnotherProgramsMessageAlone)
{
    // The entry that puts a file where the folder belongs, as it also works when the tests run as
    // root.
    const Breakage &breakage = breakages[1];
    const QString folder = recoveryFolderPath();
    auto store = std::make_unique<SourceStore>();
    ASSERT_TRUE(store->load(QUrl::fromLocalFile(writeFile(dir, QStringLiteral("my.json"), lumenSource))));
    DocumentWindow window(std::move(store));
    showActive(&window);
    MessageBar *bar = window.messageBar();
    DocumentRecovery *recovery = window.recovery();

    breakage.breakIt(folder);
    window.store().setSourceField(QStringLiteral("Change Name"), &Source::name, std::string("Unkept"));
    recovery->writeNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }, 5000));
    // The file changes on disk meanwhile, and the bar says so instead.
    QFile::remove(window.store().fileURL()->toLocalFile());
    // The bar is visible already, so only a change of its text shows that the notice about the
    // file has taken the place of the recovery warning.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->text().startsWith(QStringLiteral("Unsaved")); }, 5000));
    const QString outside = bar->text();

    breakage.mend(folder);
    window.store().setSourceField(QStringLiteral("Change Name"), &Source::name, std::string("Kept"));
    recovery->writeNow();
    // The wait is on the recovery itself, because the bar must not change when the write succeeds.
    // A bar that hid itself at every success would take away a message that is not about recovery.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recovery->failure().isEmpty(); }, 5000));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->text(), outside);
    recovery->discard();
    RecoveryFiles::instance().waitForWrites();
    window.closeWithoutAsking();
}

} // namespace

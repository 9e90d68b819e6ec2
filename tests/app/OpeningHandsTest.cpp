// A large file named at the start opens into a window that waits for its
// read: keys and clicks there do nothing to the document until it is read,
// and closing the window then drops the read. Real keys and pointer on an X
// server of the test's own.
#include "HandsTestSupport.h"

#include "AppDelegate.h"
#include "AppIdentity.h"
#include "FileReadAhead.h"
#include "Preferences.h"
#include "ScriptedPrompter.h"
#include "WelcomeWindow.h"

#include <QDockWidget>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <future>

using namespace vantor;
using namespace vantor::test;

namespace {

class OpeningHandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prompter.reset();
        Preferences::open()->remove(identityKey("recentSources"));
        Preferences::setSuppressGuidedSetup(true);
        ASSERT_TRUE(dir.isValid());
        path = writeFile(dir, QStringLiteral("large.json"), sourceWithApps({"Alpha", "Beta"}));
        delegate.exitApplication = [] {};
        delegate.openingWindowSize = 0;
        // The read waits until the test lets it go.
        delegate.launch({path}, std::make_unique<FileReadAhead>(QStringList{path}, [open = open](const QUrl &url) {
                            open.wait();
                            return SourceStore::readFile(url);
                        }));
        ASSERT_EQ(delegate.documentWindows().size(), 1u);
        window = delegate.documentWindows()[0];
        showOnDesktop(window);
        ASSERT_TRUE(window->isOpening());
    }
    void TearDown() override
    {
        if (!released)
            gate.set_value();
    }
    void release()
    {
        released = true;
        gate.set_value();
    }

    ScriptedPrompter &prompter = ScriptedPrompter::instance();
    QTemporaryDir dir;
    QString path;
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    bool released = false;
    AppDelegate delegate;
    DocumentWindow *window = nullptr;
};

TEST_F(OpeningHandsTest, KeysAndClicksDoNothingUntilTheFileIsReadThenWorkAsUsual)
{
    const std::string bytes = readFile(path);
    // Every command's keys, as the window will take them once it is read.
    std::vector<QAction *> commands{window->undoAction(), window->redoAction()};
    for (DocumentCommand command : {DocumentCommand::Save, DocumentCommand::SaveAs, DocumentCommand::ExportJson,
                                    DocumentCommand::Validate, DocumentCommand::CheckLinks, DocumentCommand::CopyJson,
                                    DocumentCommand::FieldHelp, DocumentCommand::ShowFindings,
                                    DocumentCommand::FilterApps})
        commands.push_back(window->action(command));
    int pressed = 0;
    for (QAction *command : commands) {
        for (const QKeySequence &keys : command->shortcuts()) {
            press(window, keys);
            ++pressed;
        }
    }
    EXPECT_GE(pressed, 5);
    type(window, QStringLiteral("typed"));
    click(window->openingPanel(), window->openingPanel()->rect().center());
    clickMenuItem(window, window->action(DocumentCommand::Validate));
    QTest::qWait(50);
    EXPECT_TRUE(window->isOpening());
    EXPECT_TRUE(prompter.alerts.empty());
    EXPECT_TRUE(prompter.saveRequests.empty());
    EXPECT_FALSE(window->findingsDock()->isVisible());
    EXPECT_EQ(window->store().history().count(), 0);
    EXPECT_FALSE(window->store().isDirty());
    EXPECT_EQ(readFile(path), bytes);

    release();
    for (int i = 0; i < 500 && window->isOpening(); ++i)
        QTest::qWait(10);
    ASSERT_FALSE(window->isOpening());
    EXPECT_EQ(appNames(window->store()), (std::vector<std::string>{"Alpha", "Beta"}));
    // The same keys reach the document now.
    press(window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
    QTRY_VERIFY_WITH_TIMEOUT(window->findingsDock()->isVisible(), 2000);
    EXPECT_FALSE(window->store().isDirty());
}

TEST_F(OpeningHandsTest, TheCloseKeyEndsTheWaitingWindowAndWhatIsReadGoes)
{
    press(window, QKeySequence(QKeySequence::Close));
    QTRY_VERIFY_WITH_TIMEOUT(delegate.documentWindows().empty(), 2000);
    release();
    QTest::qWait(100);
    EXPECT_TRUE(delegate.documentWindows().empty());
    ASSERT_NE(delegate.welcomeController(), nullptr);
    EXPECT_TRUE(delegate.welcomeController()->isVisible());
    EXPECT_TRUE(prompter.alerts.empty());
}

} // namespace

// Opening an older source from the Open panel through the offer of repairs,
// then validating and saving it, as a user would.
#include "AppTestSupport.h"

#include "AppDelegate.h"
#include "DocumentWindow.h"
#include "ScriptedPrompter.h"
#include "SourceOpener.h"
#include "SourceSerializer.h"
#include "SourceStore.h"
#include "WelcomeWindow.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// The older layout: the app carries its one version itself, without a
// download URL, and gives privacy as a list.
const std::string olderSource = R"({
  "name": "Lumen",
  "apps": [{
    "name": "Lumen Notes", "bundleIdentifier": "app.lumen.notes", "developerName": "Lumen",
    "localizedDescription": "Notes.", "iconURL": "https://lumen.example/icon.png",
    "version": "1.0", "versionDate": "2023-04-05", "size": 4096,
    "appPermissions": {"entitlements": [],
                       "privacy": [{"name": "NSCameraUsageDescription", "usageDescription": "Scan pages."}]}
  }]
})";

// Each test starts with an older file on disk and the welcome window up. The Open panel's answer
// is already queued, so openDocument() goes straight to that file, and tests differ only in how
// they answer the alert.
class OpenWithRepairsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prompter.reset();
        ASSERT_TRUE(dir.isValid());
        // Stops the delegate from ending the test process when it wants to exit.
        delegate.exitApplication = [] {};
        delegate.launch();
        path = writeFile(dir, QStringLiteral("lumen.json"), olderSource);
        prompter.openAnswers.push_back(path);
    }

    ScriptedPrompter &prompter = ScriptedPrompter::instance();
    QTemporaryDir dir;
    AppDelegate delegate;
    QString path;
};

} // namespace

TEST_F(OpenWithRepairsTest, OkLeavesTheFileUnopened)
{
    delegate.openDocument();
    // With no alert answer queued, the prompter replies as if OK had been pressed.
    ASSERT_EQ(prompter.alerts.size(), 1u);
    EXPECT_EQ(prompter.alerts[0].buttons.value(SourceOpener::openWithRepairsButton), "Open with Repairs…");
    EXPECT_TRUE(delegate.documentWindows().empty());
    EXPECT_TRUE(delegate.welcomeController()->isVisible());
}

TEST_F(OpenWithRepairsTest, TheRepairedDocumentOpensUnsavedAndSavesAStrictFile)
{
    // Must be queued before openDocument(), which shows the alert and acts on the answer before it
    // returns.
    prompter.alertAnswers.push_back({SourceOpener::openWithRepairsButton, false});
    delegate.openDocument();

    ASSERT_EQ(delegate.documentWindows().size(), 1u);
    DocumentWindow *window = delegate.documentWindows()[0];
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(window->windowTitle().contains("lumen.json"));
    // Unlike a source opened by address, this one keeps its file, so the save below writes there
    // without asking.
    EXPECT_EQ(window->store().fileURL(), QUrl::fromLocalFile(path));
    EXPECT_EQ(readFile(path), olderSource) << "opening writes nothing";

    // Validate shows what the repairs left for the user.
    QTest::mouseClick(window->validateButton(), Qt::LeftButton);
    // The first alert was the offer of repairs; the second is the result of Validate.
    ASSERT_EQ(prompter.alerts.size(), 2u);
    // The older file gives no download URL and a repair cannot make one up, so it remains for the
    // user to fill in.
    EXPECT_TRUE(prompter.alerts[1].informativeText.contains("Lumen Notes 1.0 (): downloadURL is required."))
        << prompter.alerts[1].informativeText.toStdString();

    window->saveDocument();
    EXPECT_FALSE(window->isWindowModified());
    const std::string saved = readFile(path);
    // Read back without any repairs: the saved file must pass the decoder that the older one did
    // not.
    auto strict = SourceSerializer::decode(saved);
    ASSERT_TRUE(strict.ok()) << strict.error().message();
    // Encoding what was decoded gives the same bytes, so nothing in the file is lost or rearranged
    // by a further save.
    EXPECT_EQ(SourceSerializer::encode(strict->source, strict->mode).value(), saved);
    // The list entry with a name and a usageDescription has become one map entry, the name as key
    // and "Scan pages." as value.
    EXPECT_EQ(strict->source.apps[0].appPermissions.privacy.at("NSCameraUsageDescription"), "Scan pages.");
    EXPECT_EQ(strict->source.apps[0].extraMembers.count("versionDate"), 1u) << "the older keys are kept";
}

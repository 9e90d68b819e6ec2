// Text from a source, a file name or a path is shown literally everywhere:
// never as rich text, which would render markup and load local files.
#include "AppTestSupport.h"

#include "AppDelegate.h"
#include "AppSidebar.h"
#include "DocumentWindow.h"
#include "FindingsModel.h"
#include "FindingsPanel.h"
#include "Preferences.h"
#include "RealAlerts.h"
#include "RecentSources.h"
#include "ScriptedPrompter.h"
#include "SourceStore.h"
#include "WelcomeWindow.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QWindow>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// What a user would see in a tooltip: Qt shows it as rich text when it looks like HTML.
QString shownToolTip(const QString &toolTip)
{
    // Plain text comes back as it is, so entities in a tooltip that Qt does not take for rich text
    // stay visible and fail the comparison with the real name.
    if (!Qt::mightBeRichText(toolTip)) return toolTip;
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}

// Quotes a string for JSON by escaping quotes and backslashes only, so `text` must hold no control
// characters. For example, Tom & "Jerry" becomes "Tom & \"Jerry\"".
std::string jsonText(const std::string &text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// A Wend source whose one app is named `name` and lacks its developer.
std::string sourceWithApp(const std::string &name)
{
    return R"({"name": "Hostile", "apps": [{"name": )" + jsonText(name) + R"(, "bundleIdentifier": "org.example.h",
        "developerName": "", "localizedDescription": "L", "iconURL": "https://i.example.org/i.png",
        "versions": [{"version": "1", "buildVersion": "1", "date": "d", "downloadURL": "https://d.example.org", "size": 3}],
        "appPermissions": {"entitlements": [], "privacy": {}}}]})";
}

// The limit for a rise in memory: 50 * 1024 KiB is 51200 KiB, or 50 MiB.
constexpr long flatKiB = 50 * 1024;

// /dev/zero never ends, so a label that loaded this image would keep reading and its memory would
// rise far past flatKiB.
const char *const zeroImage = R"(<img src="/dev/zero">)";
const char *const injected = R"(<h1 style="font-size:60pt">INJECTED</h1><a href="https://example.org/x">click</a>)";

// Each test gets a fresh fixture and so its own temporary directory, while the prompter is one
// shared instance and has to be reset before each test.
class HostileTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedPrompter::instance().reset();
        Preferences::setSuppressGuidedSetup(true);
        ASSERT_TRUE(dir.isValid());
    }

    // Writes `bytes` to a file, loads it and returns a shown window that owns the store. A failed
    // load is recorded as a test failure, but the window is still made.
    std::unique_ptr<DocumentWindow> openWindow(const std::string &bytes, const QString &name = "hostile.json")
    {
        auto store = std::make_unique<SourceStore>();
        EXPECT_TRUE(store->load(QUrl::fromLocalFile(writeFile(dir, name, bytes))));
        auto window = std::make_unique<DocumentWindow>(std::move(store));
        showActive(window.get());
        return window;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(HostileTextTest, ValidateShowsAnAppNameThatLooksLikeHtmlLiterally)
{
    for (const char *name : {zeroImage, injected}) {
        SCOPED_TRACE(name);
        auto window = openWindow(sourceWithApp(name));
        // Created anew for each name, so that shown[0] is the box from this pass.
        RealAlerts alerts;
        QTest::mouseClick(window->validateButton(), Qt::LeftButton);
        ASSERT_EQ(alerts.shown.size(), 1u);
        const RealAlerts::Shown &box = alerts.shown[0];
        EXPECT_TRUE(box.allPlain);
        EXPECT_TRUE(box.informativeText.contains(QString::fromUtf8(name) + ": developerName is required."))
            << box.informativeText.toStdString();
        EXPECT_LT(box.peakRiseKiB, flatKiB);
    }
}

TEST_F(HostileTextTest, AFileNameThatLooksLikeHtmlIsShownLiterallyWhenItFailsToOpen)
{
    // A file name cannot contain a slash, so the path is spelled with the entity &#47;. Rich text
    // would decode it to /dev/zero, while plain text must show the entity as typed.
    const QString name = QStringLiteral("<img src=&#47;dev&#47;zero>.json");
    // The JSON breaks off after the opening bracket, so the file exists but cannot be parsed, and
    // openFile has to report it and return null.
    const QString path = writeFile(dir, name, "{\"apps\": [");
    AppDelegate delegate;
    delegate.exitApplication = [] {};
    RealAlerts alerts;
    EXPECT_EQ(delegate.openFile(path), nullptr);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(alerts.shown[0].allPlain);
    EXPECT_TRUE(alerts.shown[0].text.contains(name)) << alerts.shown[0].text.toStdString();
    EXPECT_LT(alerts.shown[0].peakRiseKiB, flatKiB);
}

TEST_F(HostileTextTest, EveryLabelShowingTheDocumentIsPlainAndTheWindowPaintsFlat)
{
    auto window = openWindow(sourceWithApp(zeroImage));
    AppSidebar *sidebar = window->findChild<AppSidebar *>();
    ASSERT_TRUE(sidebar);
    // Select the app the way a user does.
    QListView *list = sidebar->listView();
    // The source has a single app, so the last row is the app's, whatever rows come before it.
    const QModelIndex app = list->model()->index(list->model()->rowCount() - 1, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(app).center());
    ASSERT_TRUE(window->store().selectedApp());

    // grab() renders the whole window into a pixmap, which makes every visible label paint; any
    // image loading would happen during this call and show up in the measured rise.
    EXPECT_LT(peakRiseKiB([&] { window->grab(); }), flatKiB);
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (auto *label = qobject_cast<QLabel *>(widget); label && label->text().contains("<img")) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        }
        // Searches for "img" without the bracket, since an escaped tooltip holds &lt;img and would
        // be missed by a search for "<img".
        if (widget->toolTip().contains("img")) {
            EXPECT_EQ(shownToolTip(widget->toolTip()), QString::fromUtf8(zeroImage));
        }
    }
}

TEST_F(HostileTextTest, RecentFilesShowTheirNamesAndPathsLiterally)
{
    // Each part of the name means something to Qt: tags to rich text, "&" to menu texts as a
    // mnemonic, and [*] to window titles as the place of the unsaved-changes mark.
    const QString name = QStringLiteral("<b>bold & [*] <img src=x>.json");
    const QString path = writeFile(dir, name, lumenSource);
    RecentSources::add(QUrl::fromLocalFile(path));
    AppDelegate delegate;
    delegate.exitApplication = [] {};
    delegate.launch();

    QListView *recents = delegate.welcomeController()->recentList();
    const QModelIndex top = recents->model()->index(0, 0);
    EXPECT_EQ(shownToolTip(top.data(Qt::ToolTipRole).toString()), QFileInfo(path).absoluteFilePath());

    DocumentWindow *window = delegate.openFile(path);
    ASSERT_TRUE(window);
    // The unsaved-changes mark stays where Qt puts it, not in the name.
    ASSERT_TRUE(window->windowHandle());
    // The window handle has the title after Qt has dealt with [*], whereas windowTitle() would
    // return the string as it was set.
    EXPECT_EQ(window->windowHandle()->title(), name + " — Vantor");
    auto *menu = window->menuBar()->findChild<QMenu *>(QStringLiteral("recentSourcesMenu"));
    ASSERT_TRUE(menu);
    // Emitting the signal by hand runs whatever is connected to it without opening the menu on
    // screen.
    emit menu->aboutToShow();
    ASSERT_FALSE(menu->actions().isEmpty());
    QAction *item = menu->actions().front();
    EXPECT_EQ(shownToolTip(item->toolTip()), QFileInfo(path).absoluteFilePath());
    // "&" is no mnemonic: the menu shows the name as it stands.
    EXPECT_EQ(item->text().replace("&&", "&"), QFileInfo(path).completeBaseName());
    // With the doubled ampersands removed, any "&" left over would be a single one, which Qt would
    // take as a mnemonic mark.
    EXPECT_FALSE(item->text().replace("&&", "").contains('&'));
}

TEST_F(HostileTextTest, ValidateNamesADuplicateKeyUntilTheFileIsSavedWithEachKeyOnce)
{
    std::string bytes = sourceWithApp("First");
    // 15 is the length of "name": "First" with its quotes, colon and space, so the app's one name
    // is replaced by two and nothing else moves. The search includes the value because the source
    // itself has a "name" key earlier in the text.
    bytes.replace(bytes.find(R"("name": "First")"), 15, R"("name": "First", "name": "Later")");
    auto window = openWindow(bytes);
    auto &prompter = ScriptedPrompter::instance();
    QTest::mouseClick(window->validateButton(), Qt::LeftButton);
    ASSERT_EQ(prompter.alerts.size(), 1u);
    EXPECT_TRUE(prompter.alerts[0].informativeText.contains("Duplicate key “name” in apps[0]; the later value is used."))
        << prompter.alerts[0].informativeText.toStdString();
    EXPECT_TRUE(prompter.alerts[0].informativeText.contains("Later: developerName is required."));

    // Saved, the file names each key once: nothing more to say about it.
    window->store().update([](Source &source) { source.name = "Hostile"; });
    QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    // Drops the first validation's alert, so that alerts[0] below is the one shown after saving.
    prompter.reset();
    QTest::mouseClick(window->validateButton(), Qt::LeftButton);
    ASSERT_EQ(prompter.alerts.size(), 1u);
    EXPECT_FALSE(prompter.alerts[0].informativeText.contains("Duplicate key"));
}

TEST_F(HostileTextTest, FindingTooltipsShowTheirMessagesLiterally)
{
    // Marks that look like HTML, and quotes and ampersands that do not.
    for (const char *name : {zeroImage, R"(Tom & "Jerry")"}) {
        SCOPED_TRACE(name);
        auto window = openWindow(sourceWithApp(name));
        FindingsModel *model = window->findingsPanel()->model();
        model->refresh();
        const QString message = QString::fromUtf8(name) + ": developerName is required.";
        int row = 0;
        // The row count is tested first, so no index past the end is read; if no message matches,
        // the loop stops at rowCount() and the ASSERT below reports it.
        while (row < model->rowCount() && model->index(row, FindingsModel::MessageColumn).data().toString() != message)
            ++row;
        ASSERT_LT(row, model->rowCount()) << "no finding " << message.toStdString();
        EXPECT_EQ(shownToolTip(model->index(row, FindingsModel::MessageColumn).data(Qt::ToolTipRole).toString()), message);
        EXPECT_EQ(shownToolTip(model->index(row, FindingsModel::AppColumn).data(Qt::ToolTipRole).toString()),
                  QString::fromUtf8(name));
    }
}

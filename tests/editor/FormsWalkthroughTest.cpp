// A new user's first session in the forms: a whole source and an app filled
// in by typing, an .ipa imported in a Wend source and the ADP cycle run in a
// Tesk source against the local stand-in. With VANTOR_SCREENSHOT_DIR set,
// both app forms are also saved there as PNGs (in a light and a dark palette).
#include "BoundTextField.h"
#include "BoundTextArea.h"
#include "DarkPalette.h"
#include "FormsTestSupport.h"
#include "MarketplaceStandIn.h"
#include "ScriptedPrompter.h"
#include "ServiceTestSupport.h"
#include "TeskModeEditor.h"
#include "VersionsTableView.h"
#include "WendModeEditor.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// Replaces a control's content by real key events. The closing Tab ends the edit: callers read the
// store straight after this returns, as the test does with fediUsername, and make no separate
// commit.
void type(QWidget *control, const QString &text)
{
    // A null control fails the test and leaves this helper, but the calling test still goes on to
    // its next line.
    ASSERT_TRUE(control);
    control->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier); // replaces what stands there
    // Return is pressed between two lines and not after the last, so "A small source.\nTwo lines."
    // is typed as two lines with one Return and leaves no empty third line.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(control, Qt::Key_Return);
        QTest::keyClicks(control, lines[i]);
    }
    QTest::keyClick(control, Qt::Key_Tab);
}

// Finds the control by the label the user sees. A text area is a wrapper, so the keys have to go
// to the text view inside it.
template <typename Editor>
void typeInto(EditorWindow<Editor> &form, const QString &label, const QString &text)
{
    QWidget *control = form.labelled(label);
    if (auto *area = qobject_cast<BoundTextArea *>(control)) control = area->textView();
    type(control, text);
}

// Saves the whole form, not only what the window shows.
template <typename Editor>
void grab(EditorWindow<Editor> &form, const QString &name, const std::function<void()> &afterBuild = {})
{
    // With the variable unset nothing is resized, repainted or rebuilt, so the tests' own
    // expectations must not depend on a call to grab().
    const QString folder = qEnvironmentVariable("VANTOR_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        // The palette belongs to the whole application. It is kept here and put back below, or
        // later tests would run under the dark one.
        const QPalette before = QApplication::palette();
        if (dark) {
            // As on a dark desktop: the form is built under the dark palette.
            QApplication::setPalette(test::darkPalette());
            // The selection has not changed, so the signal is emitted by hand to make the editor
            // build its form again under the new palette.
            emit form.editor->store().selectionDidChange();
            // A rebuild loses what was shown for the moment, such as the status card, and
            // afterBuild brings it back. The light pass skips this, so the caller must have the
            // form in that state before calling grab().
            if (afterBuild) afterBuild();
        }
        // Fetched in each pass, after the rebuild, so the picture is taken of the form that has
        // just been built.
        QWidget *content = form.editor->stack();
        // The window is made taller than the content's size hint so that the whole form is laid
        // out; the short wait lets the event loop carry out the resize before the picture is
        // taken.
        form.window->resize(900, content->sizeHint().height() + 40);
        QTest::qWait(50);
        const QString file = folder + QLatin1Char('/') + name + (dark ? QStringLiteral("-dark") : QString()) + ".png";
        // Cuts off empty space below the form: a content widget stretched to 1000 pixels with a
        // size hint of 700 is saved 700 pixels high.
        const QRect filled(0, 0, content->width(), std::min(content->height(), content->sizeHint().height()));
        EXPECT_TRUE(content->grab(filled).save(file)) << file.toStdString();
        if (dark) {
            QApplication::setPalette(before);
            // Builds the form once more under the restored palette, so a test that goes on after
            // grab() does not work on a dark form.
            emit form.editor->store().selectionDidChange();
        }
    }
}

class FormsWalkthroughTest : public ::testing::Test {
protected:
    FormsWalkthroughTest() : standIn(MarketplaceStandIn::Options{})
    {
        ScriptedPrompter::instance().reset();
        EXPECT_TRUE(standIn.start().ok());
        useMarketplace(standIn.baseURL());
    }

    // Goes through both forms in the order a user would. It needs an editor already built on this
    // fixture's store, and it leaves the new app selected, which the tests rely on when they go on
    // typing.
    template <typename Editor>
    void fillSourceAndApp(EditorWindow<Editor> &form)
    {
        // The selection decides which form is built, so it has to be set before the source's
        // fields can be looked up by name.
        store.setSelection(Selection::source());
        type(form.named("tour.source.name"), "Example Source");
        type(form.named("tour.source.subtitle"), "Apps from Example");
        type(form.template named<BoundTextArea>("tour.source.description")->textView(), "A small source.\nTwo lines.");
        type(form.named("tour.source.icon"), "https://example.org/icon.png");
        type(form.named("tour.source.header"), "https://example.org/header.png");
        type(form.named("tour.source.website"), "https://example.org/source.json");
        // The tint control is made of several widgets; the hex value is typed into the text field
        // inside it.
        type(form.named("tour.source.tint")->template findChild<BoundTextField *>(), "#2F7CF6");
        typeInto(form, "Patreon URL", "https://patreon.example/example");

        // The add tile of the grid makes the first app and selects it.
        store.update([](Source &source) { source.apps.push_back(StoreApp::makeNew()); });
        // The new app was appended, so it is the last one. Its id is read back from the store
        // after the update, and the switch builds the app form used from here on.
        store.setSelection(Selection::app(store.source().apps.back().id));
        type(form.named("tour.app.name"), "Pilot");
        type(form.named("tour.app.bundle"), "com.example.pilot");
        type(form.named("tour.app.developer"), "Example Developer");
        typeInto(form, "Subtitle", "Fly anywhere");
        type(form.template named<BoundTextArea>("tour.app.description")->textView(), "Plan flights.\nFile them.");
        type(form.named("tour.app.icon"), "https://example.org/pilot.png");
        typeInto(form, "Tint Color", "#F54F32");
        type(form.template named<BoundTextArea>("tour.app.permissions")->textView(),
             "com.apple.developer.networking.wifi-info");
        // One "key = text" line makes one privacy entry. The import test counts on it when it
        // expects two entries in the end.
        typeInto(form, "Privacy", "NSLocationWhenInUseUsageDescription = Shows where you are");
    }

    MarketplaceStandIn standIn;
    SourceStore store;
    ScratchFolder folder;
};

} // namespace

TEST_F(FormsWalkthroughTest, AWendSourceFilledInWithAnImportedIpa)
{
    store.setMode(AppMode::Wend);
    EditorWindow<WendModeEditor> form(store);
    fillSourceAndApp(form);
    const std::filesystem::path ipa = buildIPA(folder, "Pilot.ipa",
                                  {{"CFBundleDisplayName", "Pilot"},
                                   {"CFBundleIdentifier", "com.example.pilot"},
                                   {"CFBundleShortVersionString", "2.0"},
                                   {"CFBundleVersion", "20"},
                                   {"MinimumOSVersion", "16.0"},
                                   {"NSCameraUsageDescription", "Scans boarding passes"}});
    // The file answer is queued before the click, because the import asks for its file while the
    // click is being handled.
    ScriptedPrompter::instance().openAnswers.push_back(QString::fromStdString(ipa.string()));
    QTest::mouseClick(form.editor->versionsTable()->importButton(), Qt::LeftButton);

    // Taken after the import, so the reference is not held across changes to the list of apps.
    const StoreApp &app = store.source().apps.back();
    EXPECT_EQ(store.source().name, "Example Source");
    EXPECT_EQ(store.source().tintColor, "#2F7CF6");
    EXPECT_EQ(app.developerName, "Example Developer");
    EXPECT_EQ(app.tintColor, "#F54F32");
    EXPECT_EQ(app.appPermissions.entitlements, std::vector<std::string>{"com.apple.developer.networking.wifi-info"});
    // One entry was typed, the location text, and one came from the archive, the camera text. The
    // import adds to what the user wrote and does not replace it.
    EXPECT_EQ(app.appPermissions.privacy.size(), 2u);
    EXPECT_EQ(app.versions.front().version, "2.0");
    // The app had a name and a matching bundle identifier, so the import went through without a
    // question or a warning.
    EXPECT_TRUE(ScriptedPrompter::instance().alerts.empty());
    grab(form, "wend-app-form");
}

TEST_F(FormsWalkthroughTest, ATeskSourceFilledInWithAVersionFromItsAdp)
{
    store.setMode(AppMode::Tesk);
    EditorWindow<TeskModeEditor> form(store);
    fillSourceAndApp(form);
    type(form.named("tour.app.marketplace"), "6450000001");

    auto *adp = form.labelled<QLineEdit>("ADP ID");
    adp->setFocus();
    QTest::keyClicks(adp, "adp-100");
    form.editor->checkAndDownloadADP(); // processing
    ASSERT_TRUE(waitUntil([&] { return !form.editor->adpBusy(); }));
    // The save panel of the second check takes this answer. The first check found the package
    // still processing and asked for no file.
    ScriptedPrompter::instance().saveAnswers.push_back(QString::fromStdString(folder.path("adp-100.zip").string()));
    form.editor->checkAndDownloadADP(); // ready: download, unzip, pre-fill
    // Three alerts make up a full run: the question whether to download, the offer to unzip, and
    // the note that a version was pre-filled.
    ASSERT_TRUE(waitUntil([&] { return ScriptedPrompter::instance().alerts.size() == 3; }));
    EXPECT_EQ(ScriptedPrompter::instance().alerts.back().text, "Pre-filled new version");

    const StoreApp &app = store.source().apps.back();
    EXPECT_EQ(app.marketplaceID, "6450000001");
    EXPECT_EQ(app.versions.front().version, "1.2.0");
    // The status card of a last check, as the user sees it after the download.
    const auto checkAgain = [&] {
        ScriptedPrompter::instance().alertAnswers.push_back({1, false}); // no second download
        form.editor->checkAndDownloadADP();
        ASSERT_TRUE(waitUntil([&] { return !form.editor->adpBusy(); }));
    };
    checkAgain();
    // checkAgain goes along because the dark pass rebuilds the form, which empties the status
    // card; the check is run again to fill it.
    grab(form, "tesk-app-form", checkAgain);

    // Back on the source: register for a token and federate.
    store.setSelection(Selection::source());
    type(form.named("tour.source.federation"), "example");
    EXPECT_EQ(store.source().fediUsername, "example");
    // Runs for every alert from here on, so those without an accessory are passed over. The two
    // fields come in the order developer ID, then email.
    ScriptedPrompter::instance().onAsk = [](const Alert &alert) {
        if (!alert.accessory) return;
        const auto fields = alert.accessory->findChildren<QLineEdit *>();
        fields[0]->setText("DEV-100");
        fields[1]->setText("dev@example.org");
    };
    QTest::mouseClick(form.template named<QPushButton>("tour.source.devid"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return form.editor->pendingToken().has_value(); }));
    // Federating needs the source's website, which fillSourceAndApp typed in; without it the
    // editor would warn and submit nothing.
    form.editor->federate();
    // Calling back() is valid at once, because the alerts of the download are still in the list.
    ASSERT_TRUE(waitUntil([&] { return ScriptedPrompter::instance().alerts.back().text == "Federated"; }));
    grab(form, "tesk-source-form");
}

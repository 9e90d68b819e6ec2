/*
 * Drives whole document windows on files in a temporary folder and checks titles, saving, closing,
 * exporting, validating, the mode switch, the guided setup and the field help. Questions and file
 * panels go to a scripted prompter: a test queues the answers before the action and afterwards
 * reads the recorded requests and alerts. The prompter and the preferences outlive a test, so the
 * fixture resets what the tests depend on, and loops over cases reset the prompter again. Edits
 * are made either directly in the store or by typing into the form, where the text reaches the
 * store only when the editing ends or a command takes it.
 */
#include "AppTestSupport.h"

#include "AppSidebar.h"
#include "TourCardView.h"

#include "DialogPrompter.h"
#include "JsonPreview.h"
#include "DocumentWindow.h"
#include "FieldHelp.h"
#include "GuidedTourController.h"
#include "ModeEditorPane.h"
#include "Preferences.h"
#include "ScriptedPrompter.h"
#include "SegmentedControl.h"
#include "TeskModeEditor.h"
#include "SourceSerializer.h"
#include "SourceStore.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QWindow>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace vantor;
using namespace vantor::test;

namespace {

class DocumentWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drops answers and recorded alerts of the previous test, which would otherwise shift the
        // indexes and counts checked here.
        ScriptedPrompter::instance().reset();
        // The offer test leaves the suppression on; without this line a later test that starts the
        // guided setup would get no question.
        Preferences::setSuppressGuidedSetup(false);
        // The expected texts and the selected segment 1 take Wend as the starting mode.
        Preferences::setRememberedMode(AppMode::Wend);
        ASSERT_TRUE(dir.isValid());
    }

    // A window for a file holding `bytes`, or for a new document.
    std::unique_ptr<DocumentWindow> openWindow(const std::string &bytes = lumenSource)
    {
        auto store = std::make_unique<SourceStore>();
        // Writes the same file afresh on each call, so a case in a loop starts from the given
        // bytes even when an earlier case saved over them.
        path = writeFile(dir, QStringLiteral("lumen.json"), bytes);
        // EXPECT rather than ASSERT, because gtest's fatal checks return without a value and do
        // not compile in a function that returns a window.
        EXPECT_TRUE(store->load(QUrl::fromLocalFile(path)));
        auto window = std::make_unique<DocumentWindow>(std::move(store));
        showActive(window.get());
        return window;
    }
    std::unique_ptr<DocumentWindow> newWindow()
    {
        // The store has loaded nothing and so has no file, which is what makes the window
        // "Untitled" and sends its first save to the panel.
        auto window = std::make_unique<DocumentWindow>(std::make_unique<SourceStore>());
        showActive(window.get());
        return window;
    }

    // The text a save or export should write, taken from the store's present source and mode, so
    // the tests can compare whole files without repeating the format.
    static std::string encoded(const SourceStore &store)
    {
        return SourceSerializer::encodeString(store.source(), store.mode());
    }

    ScriptedPrompter &prompter = ScriptedPrompter::instance();
    QTemporaryDir dir;
    // Set by openWindow; a test that only calls newWindow finds it empty.
    QString path;
};

TEST_F(DocumentWindowTest, TheTitleNamesTheFileThenVantorAndTheAccessibleNameFollows)
{
    auto window = openWindow();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(window.get());
    // The native window exists once the window has been shown, which openWindow has done; both
    // pointers are used below.
    ASSERT_TRUE(accessible && window->windowHandle());
    // The native title has Qt's "[*]" placeholder already resolved: nothing for a clean document,
    // a star for a modified one. windowTitle() keeps the placeholder, which is why other tests
    // compare with "lumen.json[*] — Vantor".
    EXPECT_EQ(window->windowHandle()->title(), QStringLiteral("lumen.json — Vantor"));
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("lumen.json — Vantor"));
    window->store().update([](Source &source) { source.name = "Renamed"; });
    EXPECT_EQ(window->windowHandle()->title(), QStringLiteral("lumen.json* — Vantor"));
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("lumen.json* — Vantor"));

    auto untitled = newWindow();
    EXPECT_EQ(untitled->windowHandle()->title(), QStringLiteral("Untitled — Vantor"));
}

TEST_F(DocumentWindowTest, SaveWritesTheEditedSourceAndClearsTheMark)
{
    auto window = openWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("lumen.json[*] — Vantor"));
    EXPECT_EQ(window->windowFilePath(), path);
    typeInto(nameField(*window), QStringLiteral("Lumen Things"));
    // Return ends the editing and so moves the typed text into the store; until then only the
    // field holds it.
    QTest::keyClick(nameField(*window), Qt::Key_Return);
    EXPECT_TRUE(window->isWindowModified());

    QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    EXPECT_FALSE(window->isWindowModified());
    const std::string saved = readFile(path);
    // Two checks, because each covers what the other misses: this one would also pass if the edit
    // had never reached the store, and the next one says nothing about the rest of the file.
    EXPECT_EQ(saved, encoded(window->store()));
    EXPECT_NE(saved.find("\"name\": \"Lumen Things\""), std::string::npos);
    EXPECT_TRUE(prompter.saveRequests.empty());
    EXPECT_TRUE(prompter.alerts.empty());
}

TEST_F(DocumentWindowTest, SaveOfANewDocumentGoesToSaveAsAndAdoptsTheFile)
{
    auto window = newWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled[*] — Vantor"));
    prompter.saveAnswers.push_back(dir.filePath(QStringLiteral("my.json")));
    window->saveDocument();
    ASSERT_EQ(prompter.saveRequests.size(), 1u);
    EXPECT_EQ(prompter.saveRequests[0].suggestedName, QStringLiteral("source.json"));
    EXPECT_EQ(prompter.saveRequests[0].nameFilter, QStringLiteral("JSON (*.json)"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("my.json[*] — Vantor"));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->windowFilePath(), dir.filePath(QStringLiteral("my.json")));
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("my.json"))), encoded(window->store()));

    // Saved once, Save goes straight to the file; Save As offers its name.
    window->saveDocument();
    // The count is still 1, so the second save asked for no file name.
    EXPECT_EQ(prompter.saveRequests.size(), 1u);
    window->saveDocumentAs();
    ASSERT_EQ(prompter.saveRequests.size(), 2u);
    EXPECT_EQ(prompter.saveRequests[1].suggestedName, QStringLiteral("my.json"));
}

TEST_F(DocumentWindowTest, AFailedSaveIsShownAndLeavesTheDocumentDirty)
{
    auto window = newWindow();
    window->store().update([](Source &source) { source.name = "Changed"; });
    // The folder in this path was never created, so the panel is answered but the write fails.
    prompter.saveAnswers.push_back(dir.filePath(QStringLiteral("missing-folder/my.json")));
    EXPECT_FALSE(window->saveDocumentAs());
    ASSERT_EQ(prompter.alerts.size(), 1u);
    EXPECT_TRUE(prompter.alerts[0].text.contains(QStringLiteral("my.json")));
    EXPECT_TRUE(window->isWindowModified());
    // The failed target is not adopted: the document keeps its old title and stays without a file
    // name.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled[*] — Vantor"));
}

TEST_F(DocumentWindowTest, SavingShowsTheBusyCursorAndItsFailureAlertDoesNot)
{
    auto window = openWindow();
    std::vector<bool> busyWhenSaved, busyAtAlert;
    // Runs in the middle of the save, the only time the cursor can be observed; after
    // saveDocument() returns it has been restored.
    QObject::connect(&window->store(), &SourceStore::documentStateDidChange, [&] {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        busyWhenSaved.push_back(cursor && cursor->shape() == Qt::WaitCursor);
    });
    prompter.onAsk = [&](const Alert &) { busyAtAlert.push_back(QGuiApplication::overrideCursor() != nullptr); };

    window->saveDocument();
    // Comparing with a list of one element also checks that the state change was signalled exactly
    // once.
    EXPECT_EQ(busyWhenSaved, std::vector<bool>{true});
    prompter.saveAnswers.push_back(dir.filePath(QStringLiteral("missing-folder/my.json")));
    EXPECT_FALSE(window->saveDocumentAs());
    // The wait cursor has to be gone before the alert is asked, or the user would have to answer
    // under a busy cursor.
    EXPECT_EQ(busyAtAlert, std::vector<bool>{false});
    // Override cursors form a stack in Qt, so null here means that each one set was also restored,
    // on the failing path too.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DocumentWindowTest, TheCloseQuestionsThreeAnswers)
{
    // The button numbers are positions in the question's list: 0 is Save, 1 is Don’t Save, 2 is
    // Cancel. -1 stands for none of them and must act like Cancel, keeping the window open and the
    // file as it was.
    const struct {
        int button;
        bool closes;
        bool saved;
    } cases[] = {{0, true, true}, {1, true, false}, {2, false, false}, {-1, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        prompter.reset();
        auto window = openWindow();
        const std::string before = readFile(path);
        window->store().update([](Source &source) { source.name = "Unsaved"; });
        QSignalSpy closed(window.get(), &DocumentWindow::closed);
        prompter.alertAnswers.push_back({c.button, false});
        EXPECT_EQ(window->close(), c.closes);
        EXPECT_EQ(closed.size(), c.closes ? 1 : 0);
        ASSERT_EQ(prompter.alerts.size(), 1u);
        const Alert &question = prompter.alerts[0];
        EXPECT_EQ(question.text, QStringLiteral("Do you want to save the changes you made to “lumen.json”?"));
        EXPECT_EQ(question.informativeText, QStringLiteral("Your changes will be lost if you don’t save them."));
        EXPECT_EQ(question.buttons, (QStringList{"Save", "Don’t Save", "Cancel"}));
        // Only Save may change the file: with button 0 the name on disk goes from "Lumen Apps" to
        // "Unsaved", so the bytes differ, while the other answers leave them equal.
        EXPECT_EQ(readFile(path) != before, c.saved);
        // Closing hides the window but does not delete it; the unique_ptr still owns it, so it can
        // be asked here.
        EXPECT_EQ(window->isVisible(), !c.closes);
    }
}

TEST_F(DocumentWindowTest, ClosingACleanWindowAsksNothing)
{
    auto window = openWindow();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(prompter.alerts.empty());
}

TEST_F(DocumentWindowTest, SaveOnCloseOfAnUntitledDocumentNeedsTheSavePanel)
{
    auto window = newWindow();
    window->store().update([](Source &source) { source.name = "Unsaved"; });
    // Answering Save is not enough for a document without a file: the save panel follows, and
    // cancelling it must also cancel the close, or the changes would be lost.
    prompter.alertAnswers.push_back({0, false});
    prompter.saveAnswers.push_back(std::nullopt); // cancelled
    EXPECT_FALSE(window->close());
    EXPECT_EQ(prompter.alerts[0].text, QStringLiteral("Do you want to save the changes you made to “Untitled”?"));
    EXPECT_TRUE(window->isVisible());

    // The refused close left the changes unsaved, so the second attempt asks again and needs its
    // own pair of answers.
    prompter.alertAnswers.push_back({0, false});
    prompter.saveAnswers.push_back(dir.filePath(QStringLiteral("kept.json")));
    EXPECT_TRUE(window->close());
    EXPECT_NE(readFile(dir.filePath(QStringLiteral("kept.json"))).find("Unsaved"), std::string::npos);
}

TEST_F(DocumentWindowTest, TheCloseQuestionThroughTheRealMessageBox)
{
    auto window = openWindow();
    window->store().update([](Source &source) { source.name = "Unsaved"; });
    DialogPrompter dialogs;
    Prompter::setCurrent(&dialogs);
    QString asked;
    // close() does not return while the message box is open, so the click has to be arranged
    // beforehand. The zero timer fires once the box's own event loop runs, and by then the box is
    // the active modal widget.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        asked = box->text();
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == QStringLiteral("Don’t Save"))
                button->click();
        }
    });
    const bool closed = window->close();
    // Put back at once, since `dialogs` is a local object and must not remain the current prompter
    // after this test.
    Prompter::setCurrent(&prompter);
    EXPECT_TRUE(closed);
    EXPECT_EQ(asked, QStringLiteral("Do you want to save the changes you made to “lumen.json”?"));
}

// Commands that read or end the document take what was typed into the focused
// field, though the toolbar buttons never take the focus from it.
struct CommandCase {
    // Also becomes the last part of the test's name, so it must be unique and hold only characters
    // gtest allows there.
    const char *name;
    // Gets the prompter and the folder as well, because some commands need a file name or an
    // answer queued before they start.
    std::function<void(DocumentWindow &, ScriptedPrompter &, const QTemporaryDir &)> run;
    // What the command produced, with the typed text in it.
    std::function<std::string(DocumentWindow &, ScriptedPrompter &, const QTemporaryDir &)> result;
};

// gtest finds this by argument-dependent lookup and uses it in messages; without it the parameter
// would be printed as raw bytes.
void PrintTo(const CommandCase &command, std::ostream *out)
{
    *out << command.name;
}

class CommitBeforeCommand : public DocumentWindowTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommitBeforeCommand, TakesTheTypedTextFirst)
{
    auto window = openWindow();
    QLineEdit *field = nameField(*window);
    typeInto(field, QStringLiteral("Typed Name"));
    // The precondition of the whole test: the typed text is still in the field alone. If it had
    // already reached the store, the command would prove nothing.
    ASSERT_EQ(window->store().source().name, "Lumen Apps");
    GetParam().run(*window, prompter, dir);
    EXPECT_EQ(window->store().source().name, "Typed Name");
    // The store alone does not show the order. For commands that write a file or fill the
    // clipboard, the typed name in the output shows that it was taken before the output was made,
    // not after.
    EXPECT_NE(GetParam().result(*window, prompter, dir).find("Typed Name"), std::string::npos);
}

// Needs a document that has a file, as openWindow provides; it also works after the window was
// closed, since the store lives on with it.
std::string savedFile(DocumentWindow &window, ScriptedPrompter &, const QTemporaryDir &)
{
    return readFile(window.store().fileURL()->toLocalFile());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommitBeforeCommand,
    ::testing::Values(
        CommandCase{"Save", [](auto &w, auto &, auto &) { QTest::mouseClick(w.saveButton(), Qt::LeftButton); },
                    savedFile},
        CommandCase{"SaveAs",
                    [](auto &w, auto &p, auto &d) {
                        p.saveAnswers.push_back(d.filePath(QStringLiteral("as.json")));
                        w.saveDocumentAs();
                    },
                    [](auto &, auto &, auto &d) { return readFile(d.filePath(QStringLiteral("as.json"))); }},
        CommandCase{"Export",
                    [](auto &w, auto &p, auto &d) {
                        p.saveAnswers.push_back(d.filePath(QStringLiteral("export.json")));
                        QTest::mouseClick(w.exportButton(), Qt::LeftButton);
                    },
                    [](auto &, auto &, auto &d) { return readFile(d.filePath(QStringLiteral("export.json"))); }},
        CommandCase{"Validate",
                    [](auto &w, auto &, auto &) {
                        w.store().update([](Source &) {}); // the name is then checked as typed
                        QTest::mouseClick(w.validateButton(), Qt::LeftButton);
                    },
                    [](auto &w, auto &, auto &) { return w.store().source().name; }},
        CommandCase{"CopyJson",
                    [](auto &w, auto &, auto &) { QTest::mouseClick(w.preview()->copyButton(), Qt::LeftButton); },
                    [](auto &, auto &, auto &) { return QApplication::clipboard()->text().toStdString(); }},
        CommandCase{"TypeSwitch",
                    [](auto &w, auto &, auto &) { QTest::mouseClick(w.modeSwitch()->segment(0), Qt::LeftButton); },
                    [](auto &w, auto &, auto &) { return w.store().jsonText(); }},
        CommandCase{"CloseWithSave",
                    [](auto &w, auto &p, auto &) {
                        // The document is clean until the typed text is taken. If the close looked
                        // for changes first, it would ask nothing and the text would be lost;
                        // button 0 then saves it.
                        p.alertAnswers.push_back({0, false});
                        w.close();
                    },
                    savedFile}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DocumentWindowTest, ValidateShowsTheFindingsInOneAlert)
{
    // The first number in an alert counts all findings, the second only the errors. In "two
    // warnings" the category "weird" and the size 0 give 2 and 0, and version "1" with build "7"
    // is shown as "1 (7)". "mixed" uses the same source as "none" and differs only in the mode,
    // which brings one warning and one error: 2 and 1.
    const struct {
        const char *name;
        std::string source;
        AppMode mode;
        QString text;
        QString informative;
    } cases[] = {
        {"none", lumenSource, AppMode::Wend, "No issues found", "The source looks valid for Wend."},
        {"two warnings",
         R"({"name": "S", "apps": [{"name": "A", "bundleIdentifier": "a", "developerName": "D",
             "localizedDescription": "L", "iconURL": "https://i", "category": "weird",
             "versions": [{"version": "1", "buildVersion": "7", "date": "d", "downloadURL": "https://d", "size": 0}],
             "appPermissions": {"entitlements": [], "privacy": {}}}]})",
         AppMode::Wend, "2 issue(s), 0 error(s)",
         "⚠️ A: unknown category \"weird\".\n⚠️ A 1 (7): size is 0 bytes."},
        {"mixed", lumenSource, AppMode::Tesk, "2 issue(s), 1 error(s)",
         "⚠️ Tesk: fediUsername is required to federate on sources.example.org.\n"
         "⛔️ Tesk: Lumen Notes requires a marketplaceID."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Makes alerts[0] below the alert of this case and not of the one before.
        prompter.reset();
        auto window = openWindow(c.source);
        window->store().setMode(c.mode);
        // Taken after the mode was set, so the comparison at the end measures the effect of
        // validating alone.
        const bool wasDirty = window->store().isDirty();
        QTest::mouseClick(window->validateButton(), Qt::LeftButton);
        ASSERT_EQ(prompter.alerts.size(), 1u);
        EXPECT_EQ(prompter.alerts[0].text, c.text);
        EXPECT_EQ(prompter.alerts[0].informativeText, c.informative);
        EXPECT_TRUE(prompter.alerts[0].buttons.isEmpty());
        EXPECT_FALSE(prompter.alerts[0].windowModal);
        EXPECT_EQ(window->store().isDirty(), wasDirty);
    }
}

// One setting names the directory site: the form's federation hint, the tour
// and Validate all name the configured one.
TEST_F(DocumentWindowTest, ValidateNamesTheDirectorySiteTheHelpTextsName)
{
    // The destructor removes the key even when an ASSERT leaves the test early; a leftover value
    // would change the host name that the other validation test expects.
    struct Setting {
        Setting() { Preferences::open()->setValue(Preferences::sourceDirectoryHostKey(), QStringLiteral("dir.example.net")); }
        ~Setting() { Preferences::open()->remove(Preferences::sourceDirectoryHostKey()); }
    } setting;
    auto window = openWindow();
    window->store().setMode(AppMode::Tesk);
    // Looked up after the mode change, because that replaces the editor and with it the labels of
    // the form.
    const auto labels = window->findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel *label) {
        return label->text().startsWith("Your source's own username on dir.example.net.");
    }));
    // The steps are built directly from the store, so their texts can be checked without running a
    // tour.
    const auto steps = GuidedTourController::makeSteps(&window->store());
    EXPECT_TRUE(std::any_of(steps.begin(), steps.end(),
                            [](const TourStep &step) { return step.inApp.contains("Listed on dir.example.net"); }));

    QTest::mouseClick(window->validateButton(), Qt::LeftButton);
    ASSERT_EQ(prompter.alerts.size(), 1u);
    EXPECT_EQ(prompter.alerts[0].informativeText,
              "⚠️ Tesk: fediUsername is required to federate on dir.example.net.\n"
              "⛔️ Tesk: Lumen Notes requires a marketplaceID.");
}

TEST_F(DocumentWindowTest, ExportWritesTheJSONWithoutAdoptingTheFile)
{
    auto window = openWindow();
    // Makes the document dirty on purpose, so that the checks after the export can tell it from a
    // save.
    window->store().update([](Source &source) { source.name = "Exported"; });
    const QString target = dir.filePath(QStringLiteral("export.json"));
    prompter.saveAnswers.push_back(target);
    window->exportJson();
    ASSERT_EQ(prompter.saveRequests.size(), 1u);
    EXPECT_EQ(prompter.saveRequests[0].suggestedName, QStringLiteral("source.json"));
    EXPECT_EQ(prompter.saveRequests[0].message, QStringLiteral("Export the source JSON for Wend."));
    EXPECT_EQ(readFile(target), encoded(window->store()));
    // The export is only a copy: the document stays modified and keeps its own file. If it counted
    // as a save, closing would drop the change without a question.
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(window->store().fileURL()->toLocalFile(), path);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("lumen.json[*] — Vantor"));

    // Cancelled: nothing is written and nothing is said.
    prompter.saveAnswers.push_back(std::nullopt);
    window->exportJson();
    EXPECT_TRUE(prompter.alerts.empty());
}

TEST_F(DocumentWindowTest, TheTypeSwitchBuildsAFreshEditorOnlyOnARealChange)
{
    auto window = openWindow();
    ASSERT_EQ(window->store().mode(), AppMode::Wend);
    EXPECT_EQ(window->modeSwitch()->selectedIndex(), 1);
    // A QPointer becomes null when its widget is deleted, so it can tell a kept editor from a
    // replaced one without touching freed memory.
    QPointer<QWidget> wendEditor = window->modeEditorPane()->current();
    // Segment 1 is already selected; clicking it must leave the very same editor object in place.
    QTest::mouseClick(window->modeSwitch()->segment(1), Qt::LeftButton);
    EXPECT_EQ(window->modeEditorPane()->current(), wendEditor.data());

    QTest::mouseClick(window->modeSwitch()->segment(0), Qt::LeftButton);
    EXPECT_EQ(window->store().mode(), AppMode::Tesk);
    // The old editor is gone by the time the click returns, so a pointer to it must not be kept
    // across a mode change.
    EXPECT_TRUE(wendEditor.isNull());
    EXPECT_NE(qobject_cast<TeskModeEditor *>(window->modeEditorPane()->current()), nullptr);
    EXPECT_EQ(window->preview()->headerLabel()->text(), QStringLiteral("source.json · Tesk mode"));

    // A change made elsewhere moves the switch.
    window->store().setMode(AppMode::Wend);
    EXPECT_EQ(window->modeSwitch()->selectedIndex(), 1);
}

TEST_F(DocumentWindowTest, TheGuidedSetupOffer)
{
    auto window = newWindow();
    prompter.alertAnswers.push_back({1, true}); // "Not Now", with "Don't ask again"
    window->offerGuidedSetup();
    ASSERT_EQ(prompter.alerts.size(), 1u);
    const Alert &offer = prompter.alerts[0];
    EXPECT_EQ(offer.text, QStringLiteral("Would you like to run through the New Source Guided Setup?"));
    EXPECT_EQ(offer.buttons, (QStringList{"Start Guided Setup", "Not Now"}));
    EXPECT_EQ(offer.suppressionText, QStringLiteral("Don't ask again for new sources"));
    EXPECT_TRUE(offer.windowModal);
    EXPECT_TRUE(Preferences::suppressGuidedSetup());

    // The ticked suppression now holds: the second offer returns without asking, and the count
    // stays at 1.
    window->offerGuidedSetup();
    EXPECT_EQ(prompter.alerts.size(), 1u);
}

TEST_F(DocumentWindowTest, OpensOnTheWidestScreenWithThePaneLimits)
{
    auto window = newWindow();
    // The pane minimums below add up to 220 + 420 + 280 = 920, which fits into the minimum width
    // of 980 with 60 to spare. Raising one of them by more than that would break the fit.
    EXPECT_EQ(window->minimumSize(), QSize(980, 520));
    EXPECT_EQ(window->sidebar()->minimumWidth(), 220);
    EXPECT_EQ(window->sidebar()->maximumWidth(), 360);
    EXPECT_EQ(window->modeEditorPane()->minimumWidth(), 420);
    EXPECT_EQ(window->preview()->minimumWidth(), 280);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Two pixels of tolerance allow for the rounding of centres to whole pixels. Only the
    // horizontal position is checked.
    EXPECT_LE(std::abs(window->geometry().center().x() - screen.center().x()), 2);
}

} // namespace

namespace {

TEST_F(DocumentWindowTest, StartingTheGuidedSetupRunsTheTour)
{
    auto window = newWindow();
    // Button 0 starts the setup, and the false leaves the suppression unticked, so the preference
    // must still be off afterwards.
    prompter.alertAnswers.push_back({0, false});
    window->offerGuidedSetup();
    ASSERT_NE(window->guidedTour(), nullptr);
    EXPECT_EQ(window->guidedTour()->index(), 0);
    EXPECT_FALSE(Preferences::suppressGuidedSetup());
    window->guidedTour()->stop();
    // The stopped tour goes away through a deferred delete, and no event loop runs in the test
    // body to carry it out. Delivering these events by hand lets the window report that it has no
    // tour.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->guidedTour(), nullptr);
    // The anchors the tour asks the window for are its own controls.
    EXPECT_EQ(window->anchorView(QStringLiteral("tour.mode")), window->modeSwitch());
    EXPECT_EQ(window->anchorView(QStringLiteral("tour.save")), window->saveButton());
    // An unknown name gives null and not some other control, so callers have to expect it.
    EXPECT_EQ(window->anchorView(QStringLiteral("tour.nothing")), nullptr);
}

TEST_F(DocumentWindowTest, FieldHelpExplainsTheFocusedFieldOrSaysHowToAsk)
{
    auto window = openWindow();
    // The test has not put the focus into a field yet, so the button brings up the general callout
    // with the title "Field help".
    QTest::mouseClick(window->helpButton(), Qt::LeftButton);
    ASSERT_NE(window->fieldHelp()->callout(), nullptr);
    EXPECT_EQ(window->fieldHelp()->callout()->card()->titleLabel()->text(), QStringLiteral("Field help"));

    nameField(*window)->setFocus(Qt::OtherFocusReason);
    // The field is remembered by its object name, the same one that nameField() searches for.
    EXPECT_EQ(window->fieldHelp()->lastFocusedID(), QStringLiteral("tour.source.name"));
    QTest::mouseClick(window->helpButton(), Qt::LeftButton);
    // The callout is asked for again instead of being kept from the first click, as the second
    // click may have replaced it.
    ASSERT_NE(window->fieldHelp()->callout(), nullptr);
    EXPECT_NE(window->fieldHelp()->callout()->card()->titleLabel()->text(), QStringLiteral("Field help"));
}

} // namespace

namespace {

TEST_F(DocumentWindowTest, FilePanelsStartInTheDocumentsFolderElseWhereAPanelLastChose)
{
    QTemporaryDir elsewhere;
    // The preference outlives a test and is set when a panel's choice is saved, so it is emptied
    // to make the first expected folder an empty string.
    Preferences::setLastFolder(QString());
    auto untitled = newWindow();
    untitled->exportJson();
    ASSERT_EQ(prompter.saveRequests.size(), 1u);
    EXPECT_EQ(prompter.saveRequests[0].directory, QString());
    EXPECT_EQ(prompter.saveRequests[0].message.toStdString(), "Export the source JSON for Wend.");

    // Assigning replaces the whole queue, so the next panel is sure to get this answer.
    prompter.saveAnswers = {elsewhere.filePath(QStringLiteral("new.json"))};
    ASSERT_TRUE(untitled->saveDocumentAs());
    // A second untitled document is needed because the first one now has a file, and with it a
    // folder of its own.
    auto another = newWindow();
    another->exportJson();
    EXPECT_EQ(prompter.saveRequests.back().directory, elsewhere.path());

    // The last chosen folder is still `elsewhere`, so getting `dir` here shows that the document's
    // own folder goes first, for the export as well as for Save As.
    auto opened = openWindow();
    opened->exportJson();
    EXPECT_EQ(prompter.saveRequests.back().directory, dir.path());
    opened->saveDocumentAs();
    EXPECT_EQ(prompter.saveRequests.back().directory, dir.path());
}

} // namespace

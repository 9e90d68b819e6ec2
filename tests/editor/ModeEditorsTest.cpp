#include "ADPStatusCardView.h"
#include "BoundTextField.h"
#include "CalloutTooltipController.h"
#include "DialogPrompter.h"
#include "FormsTestSupport.h"
#include "MarketplaceStandIn.h"
#include "TourCardView.h"

#include <QTextBlock>
#include <QTextDocument>

#include <set>
#include "MiddleElidedLabel.h"
#include "QtText.h"
#include "ScriptedPrompter.h"
#include "ServiceTestSupport.h"
#include "Spinner.h"
#include "VersionsTableModel.h"
#include "TeskModeEditor.h"
#include "WendModeEditor.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QMessageBox>
#include <QTimer>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;
namespace fs = std::filesystem;

namespace {

// Gives the first match that is on view, or null. A child counts as visible only when its parents
// are too, so the window has to be shown.
template <typename T>
T *visibleChild(QWidget *root, const std::function<bool(T *)> &match)
{
    for (T *child : root->findChildren<T *>())
        if (child->isVisible() && match(child)) return child;
    return nullptr;
}

// Goes by the accessible name, which may differ from the text drawn on the button.
QPushButton *button(QWidget *root, const QString &title)
{
    return visibleChild<QPushButton>(root, [&](QPushButton *b) { return b->accessibleName() == title; });
}

// A prefix is enough, because some labels go on with changing text such as a date or the progress.
QLabel *labelStartingWith(QWidget *root, const QString &text)
{
    return visibleChild<QLabel>(root, [&](QLabel *l) { return l->text().startsWith(text); });
}

class ModeEditorsTest : public ::testing::Test {
protected:
    ModeEditorsTest() : standIn(MarketplaceStandIn::Options{})
    {
        ScriptedPrompter::instance().reset();
        auto started = standIn.start();
        EXPECT_TRUE(started.ok());
        useMarketplace(standIn.baseURL());
        // The blank name counts as not set, so an import fills it in, while the bundle identifier
        // is set and has to be kept. The first test checks both.
        doc.store.updateSelectedApp([](StoreApp &app) {
            app.name = " ";
            app.bundleIdentifier = "com.example.demo";
        });
    }

    ScriptedPrompter &prompter() { return ScriptedPrompter::instance(); }
    // Searches all alerts so far and not just the last, so it can be used as a condition to wait
    // for.
    bool asked(const QString &text) const
    {
        for (const Alert &alert : ScriptedPrompter::instance().alerts)
            if (alert.text == text) return true;
        return false;
    }

    MarketplaceStandIn standIn;
    StoreWithApp doc;
    ScratchFolder folder;
};

} // namespace

TEST_F(ModeEditorsTest, WendImportsAnIpaIntoTheSelectedAppAndShowsIt)
{
    EditorWindow<WendModeEditor> wend(doc.store);
    EXPECT_TRUE(labelStartingWith(wend.window.get(), "Wend: host each .ipa yourself"));
    EXPECT_FALSE(button(wend.window.get(), "Federate Source…"));

    const fs::path ipa = buildIPA(folder, "Demo.ipa",
                                  {{"CFBundleDisplayName", "Demo"}, {"CFBundleIdentifier", "com.example.other"},
                                   {"CFBundleShortVersionString", "3.0"}});
    VersionsTableView *table = wend.editor->versionsTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->objectName(), "tour.app.versions");
    // Asks whether the button itself was hidden, whatever its parents' state: this mode offers the
    // archive import and hides the one for manifests.
    EXPECT_FALSE(table->importButton()->isHidden());
    EXPECT_TRUE(table->importManifestButton()->isHidden());
    const int rows = table->model()->rowCount();
    prompter().openAnswers.push_back(QString::fromStdString(ipa.string()));
    QTest::mouseClick(table->importButton(), Qt::LeftButton);
    // The table is fetched anew because the import rebuilt the form; the pointer taken before may
    // no longer be the one on show.
    EXPECT_EQ(wend.editor->versionsTable()->model()->rowCount(), rows + 1);
    EXPECT_EQ(wend.named<BoundTextField>("tour.app.name")->text(), "Demo"); // rebuilt
    // The archive says com.example.other, but an identifier the app already has is not
    // overwritten.
    EXPECT_EQ(wend.named<BoundTextField>("tour.app.bundle")->text(), "com.example.demo");
    EXPECT_EQ(doc.app().versions.front().version, "3.0");
    EXPECT_TRUE(prompter().alerts.empty());
}

TEST_F(ModeEditorsTest, TeskRunsTheWholeAdpCycleFromTheForm)
{
    EditorWindow<TeskModeEditor> tesk(doc.store);
    QWidget *root = tesk.window.get();
    EXPECT_TRUE(tesk.named("tour.app.marketplace"));

    {
        auto *marketplace = tesk.named<BoundTextField>("tour.app.marketplace");
        marketplace->setFocus();
        QTest::keyClicks(marketplace, "1234567890");
        // Return ends the edit, so the value is in the store by the next line.
        QTest::keyClick(marketplace, Qt::Key_Return);
        EXPECT_EQ(doc.app().marketplaceID, "1234567890");
    }

    auto *adpField = tesk.labelled<QLineEdit>("ADP ID");
    ASSERT_TRUE(adpField);
    EXPECT_EQ(adpField->placeholderText(), "ADP ID (from App Store Connect)");
    QPushButton *check = button(root, "Check & Download ADP…");
    ASSERT_TRUE(check);
    auto *card = visibleChild<ADPStatusCardView>(root, [](auto *) { return true; });
    EXPECT_FALSE(card); // hidden until filled

    adpField->setFocus();
    QTest::keyClicks(adpField, "adp-42");
    QTest::mouseClick(check, Qt::LeftButton);
    // No event has been handled since the click, so the answer cannot have arrived yet, and the
    // busy state can be checked without a race.
    EXPECT_FALSE(check->isEnabled());
    EXPECT_TRUE(tesk.editor->adpBusy());
    EXPECT_TRUE(labelStartingWith(root, "Checking ADP status…"));
    EXPECT_TRUE(visibleChild<Spinner>(root, [](Spinner *s) { return s->isSpinning(); }));
    ASSERT_TRUE(waitUntil([&] { return !tesk.editor->adpBusy(); }));
    EXPECT_TRUE(check->isEnabled());
    // Looked up again now that the check has filled the card; the search before it found none on
    // view.
    card = visibleChild<ADPStatusCardView>(root, [](auto *) { return true; });
    ASSERT_TRUE(card);
    ASSERT_FALSE(card->rows().empty());
    EXPECT_EQ(card->rows().front().value, "Processing");
    EXPECT_EQ(card->rows().front().tone, ADPStatusCardRows::Tone::orange);
    EXPECT_EQ(card->rows().back().value, "Not ready yet");

    // Ready now: Download, the save panel, then Unzip & Pre-fill.
    prompter().saveAnswers.push_back(QString::fromStdString(folder.path("adp-42.zip").string()));
    bool sawProgress = false;
    // The bar is there just while the download runs, so it is looked for at each progress signal.
    // Seeing it once, together with its label, is enough.
    QObject::connect(&tesk.editor->adpFlow(), &ADPDownloadFlow::progressChanged, [&] {
        auto *bar = visibleChild<QProgressBar>(root, [](auto *) { return true; });
        sawProgress |= bar && labelStartingWith(root, "Downloading… ");
    });
    QTest::mouseClick(button(root, "Check & Download ADP…"), Qt::LeftButton);
    // Waits for the last alert of the flow, by which time saving, unzipping and pre-filling are
    // done.
    ASSERT_TRUE(waitUntil([&] { return asked("Pre-filled new version"); }));
    EXPECT_TRUE(sawProgress);
    EXPECT_FALSE(tesk.editor->adpBusy());
    EXPECT_FALSE(visibleChild<QProgressBar>(root, [](auto *) { return true; }));
    // A copy, so the values below stay the same whatever the store does next.
    const AppVersion top = doc.app().versions.front();
    EXPECT_EQ(top.version, "1.2.0");
    EXPECT_EQ(top.buildVersion, "42");
    // The manifest gives the version and the build but no place to download from, so that field is
    // left empty for the user.
    EXPECT_EQ(top.downloadURL, "");
    // The form was rebuilt and remembers the ID for this app.
    EXPECT_EQ(tesk.labelled<QLineEdit>("ADP ID")->text(), "adp-42");
    // The archive is unpacked into a folder beside it that has its name without the ending.
    EXPECT_TRUE(fs::exists(folder.path("adp-42/manifest.json")));

    // The same manifest once more, through the versions table's import.
    VersionsTableView *table = tesk.editor->versionsTable();
    EXPECT_TRUE(table->importButton()->isHidden());
    ASSERT_FALSE(table->importManifestButton()->isHidden());
    const size_t versions = doc.app().versions.size();
    prompter().openAnswers.push_back(QString::fromStdString(folder.path("adp-42/manifest.json").string()));
    QTest::mouseClick(table->importManifestButton(), Qt::LeftButton);
    // A manifest that was imported before is not recognised as a duplicate: it adds one more
    // version.
    EXPECT_EQ(doc.app().versions.size(), versions + 1);
    EXPECT_EQ(tesk.editor->versionsTable()->model()->rowCount(), int(versions + 1));
}

TEST_F(ModeEditorsTest, ClosingTheEditorDuringADownloadIsSafe)
{
    auto tesk = std::make_unique<EditorWindow<TeskModeEditor>>(doc.store);
    // The ID is stored for the app's bundle identifier, so the check finds it without any typing
    // in the form.
    tesk->editor->adpFlow().rememberID("com.example.demo", "adp-7");
    tesk->editor->checkAndDownloadADP(); // processing
    ASSERT_TRUE(waitUntil([&] { return !tesk->editor->adpBusy(); }));
    prompter().saveAnswers.push_back(QString::fromStdString(folder.path("adp-7.zip").string()));
    QObject::connect(&tesk->editor->adpFlow(), &ADPDownloadFlow::stateChanged, [&](ADPDownloadFlow::State s) {
        // The window is destroyed from the event loop and not in the slot, since the flow is still
        // emitting its signal here and must not be deleted under its own call.
        if (s == ADPDownloadFlow::State::downloading) QTimer::singleShot(0, [&] { tesk.reset(); });
    });
    tesk->editor->checkAndDownloadADP();
    ASSERT_TRUE(waitUntil([&] { return !tesk; }));
    // Leaves time for replies that were under way, which would now meet a destroyed editor.
    QTest::qWait(100);
    // Neither a partial nor a finished file may stay behind. The one alert is the question whether
    // to download.
    EXPECT_TRUE(folder.entries().empty());
    EXPECT_EQ(prompter().alerts.size(), 1u);
}

TEST_F(ModeEditorsTest, RegisteringShowsTheTokenWithItsExpiryAndCopyPutsItOnTheClipboard)
{
    doc.store.setSelection(Selection::source());
    EditorWindow<TeskModeEditor> tesk(doc.store);
    QWidget *root = tesk.window.get();
    EXPECT_TRUE(tesk.named("tour.source.federation"));
    EXPECT_TRUE(tesk.named("tour.source.devid"));
    EXPECT_TRUE(labelStartingWith(root, "Not registered."));

    prompter().onAsk = [](const Alert &alert) {
        if (!alert.accessory) return;
        const auto fields = alert.accessory->findChildren<QLineEdit *>();
        ASSERT_EQ(fields.size(), 2);
        EXPECT_EQ(fields[0]->placeholderText(), "Developer ID");
        EXPECT_EQ(fields[1]->placeholderText(), "Email");
        // The blanks here and the line feed in the next value stand for careless pasting;
        // registering has to give a token all the same.
        fields[0]->setText("  DEV-1 ");
        fields[1]->setText("dev@example.org\n");
    };
    QTest::mouseClick(tesk.named<QPushButton>("tour.source.devid"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return tesk.editor->pendingToken().has_value(); }));
    EXPECT_EQ(prompter().alerts.front().buttons, (QStringList{"Register", "Cancel"}));
    EXPECT_TRUE(labelStartingWith(root, "Token ready to copy."));
    EXPECT_TRUE(labelStartingWith(root, "This token expires "));
    auto *token = visibleChild<MiddleElidedLabel>(
        root, [](MiddleElidedLabel *f) { return f->accessibleName() == QLatin1String("Security token"); });
    ASSERT_TRUE(token);
    const QString whole = *tesk.editor->pendingToken();
    EXPECT_EQ(token->fullText(), whole);
    // Too long for the field: both ends stay in view.
    ASSERT_TRUE(token->text().contains(QChar(0x2026))) << token->text().toStdString();
    const QStringList ends = token->text().split(QChar(0x2026));
    EXPECT_TRUE(whole.startsWith(ends.front()) && !ends.front().isEmpty());
    EXPECT_TRUE(whole.endsWith(ends.back()) && !ends.back().isEmpty());
    // The help beside the token opens by itself.
    ASSERT_TRUE(tesk.editor->tokenCallout());
    EXPECT_EQ(tesk.editor->tokenCallout()->card()->titleLabel()->text(), "Add your token to App Store Connect");
    const QString body = tesk.editor->tokenCallout()->card()->bodyLabel()->text();
    // The body is HTML, in which the apostrophe may stand as itself or as an entity, so both
    // spellings pass.
    EXPECT_TRUE(body.contains("6. Paste the token (it&#x27;s on your clipboard) into the field and save.") ||
                body.contains("6. Paste the token (it's on your clipboard) into the field and save."))
        << body.toStdString();
    // One line pitch for the help's paragraphs and the tour's.
    const auto pitches = [](const QString &html) {
        QTextDocument document;
        document.setHtml(html);
        std::set<std::pair<int, double>> found;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            if (!block.text().isEmpty())
                found.insert({block.blockFormat().lineHeightType(), block.blockFormat().lineHeight()});
        return found;
    };
    EXPECT_EQ(pitches(body).size(), 1u);
    EXPECT_EQ(pitches(body), pitches(TourCardView::makeBody(QStringLiteral("Do"), QStringLiteral("Why"),
                                                            QStringLiteral("Then"), root->palette())));

    QPushButton *copy = button(root, "Copy");
    ASSERT_TRUE(copy);
    // The shortened token keeps its own room in the row: Copy and the help
    // button stand beside it, not over it.
    QPushButton *where = button(root, "Where do I put this?");
    ASSERT_TRUE(where);
    // Lets the layout settle, as the positions below are meaningless before it has run.
    QTest::qWait(50);
    // Brings widgets with different parents into the window's coordinates, so that their edges can
    // be compared.
    const auto inRoot = [&](QWidget *w) { return QRect(w->mapTo(root, QPoint(0, 0)), w->size()); };
    EXPECT_EQ(token->width(), 320);
    EXPECT_LT(inRoot(token).right(), inRoot(copy).left());
    EXPECT_LT(inRoot(copy).right(), inRoot(where).left());
    // The text has to be the token shortened for exactly the width the label has now, not for an
    // earlier one.
    EXPECT_EQ(token->text(), token->fontMetrics().elidedText(whole, Qt::ElideMiddle, token->width()));
    // In a form as narrow as a document window's at its first size, the token
    // gives way and the buttons stay inside; wide again, it has its room.
    for (int width : {460, 900}) {
        SCOPED_TRACE(width);
        tesk.editor->resize(width, tesk.editor->height());
        QTest::qWait(50);
        EXPECT_LT(inRoot(token).right(), inRoot(copy).left());
        // The far edge of the last button, in the editor's coordinates, must not pass the editor's
        // own width.
        EXPECT_LE(where->mapTo(tesk.editor, QPoint(where->width(), 0)).x(), width);
        EXPECT_TRUE(token->text().contains(QChar(0x2026)));
        EXPECT_EQ(token->text(), token->fontMetrics().elidedText(whole, Qt::ElideMiddle, token->width()));
    }
    EXPECT_EQ(token->width(), 320);
    QTest::mouseClick(copy, Qt::LeftButton);
    // The clipboard gets the whole token, not the shortened text on show.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), *tesk.editor->pendingToken());
    EXPECT_EQ(copy->text(), "Copied!");
    // A second press while "Copied!" shows does not extend the first: the
    // title comes back sooner after it than the whole 1.5 s.
    QTest::qWait(700);
    QTest::mouseClick(copy, Qt::LeftButton);
    QElapsedTimer sinceSecondPress;
    sinceSecondPress.start();
    EXPECT_TRUE(waitUntil([&] { return copy->text() == "Copy"; }));
    // The second press comes about 0.7 s after the first, so the title should return about 0.8 s
    // later. A timer started afresh would need the full 1.5 s and fail.
    EXPECT_LT(sinceSecondPress.elapsed(), 1500);
    EXPECT_EQ(copy->text(), "Copy");
    EXPECT_TRUE(tesk.editor->tokenCallout());
    doc.store.setSelection(Selection::app(doc.store.source().apps.front().id));
    // Objects given to deleteLater() live on until this event is delivered. Sending it by hand
    // makes the callout's end visible at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(tesk.editor->tokenCallout());
}

TEST_F(ModeEditorsTest, FederatingNeedsAWebsiteAndSubmitsIt)
{
    doc.store.setSelection(Selection::source());
    EditorWindow<TeskModeEditor> tesk(doc.store);
    QPushButton *federate = button(tesk.window.get(), "Federate Source…");
    ASSERT_TRUE(federate);
    // The source has no website yet, so the click must end in a warning and nothing is submitted.
    QTest::mouseClick(federate, Qt::LeftButton);
    ASSERT_EQ(prompter().alerts.size(), 1u);
    EXPECT_EQ(prompter().alerts[0].text, "Set the source Website (used as the source URL) first.");
    EXPECT_EQ(prompter().alerts[0].style, Alert::Style::Warning);

    auto *website = tesk.named<BoundTextField>("tour.source.website");
    website->setFocus();
    QTest::keyClicks(website, "https://example.org/source.json");
    QTest::mouseClick(federate, Qt::LeftButton); // the click ends the edit first
    ASSERT_TRUE(waitUntil([&] { return asked("Federated"); }));
    // Names the address that was typed just before, so the submission used the finished edit and
    // not the empty value from the first click.
    EXPECT_EQ(prompter().alerts.back().informativeText,
              "Submitted https://example.org/source.json to sources.example.org.");
}

// The registration question through the real message box: its accessory's
// two fields are filled in and "Register" is clicked, as a user would.
TEST_F(ModeEditorsTest, RegisteringThroughTheRealDialog)
{
    doc.store.setSelection(Selection::source());
    EditorWindow<TeskModeEditor> tesk(doc.store);
    ScriptedPrompter &scripted = prompter();
    DialogPrompter dialogs;
    // From here on the questions open real message boxes, so the scripted answers are not used
    // until the prompter is switched back.
    Prompter::setCurrent(&dialogs);
    // The dialog blocks registerDeveloper() in an event loop of its own. The timer is started
    // before the call and fires inside that loop, where it can fill in the fields.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) return;
        // Stopped before anything else, so a later tick cannot fill in or click the same box
        // again.
        poll.stop();
        const auto fields = box->findChildren<QLineEdit *>();
        ASSERT_EQ(fields.size(), 2);
        fields[0]->setText("DEV-2");
        fields[1]->setText("two@example.org");
        for (QAbstractButton *b : box->buttons())
            if (b->text() == "Register") b->click();
    });
    poll.start(5);
    tesk.editor->registerDeveloper();
    // Switched back before dialogs goes out of scope, or the current prompter would be a destroyed
    // object for the tests that follow.
    Prompter::setCurrent(&scripted);
    ASSERT_TRUE(waitUntil([&] { return tesk.editor->pendingToken().has_value(); }));
    // Two dots mean a token of three parts, so a whole token came back through the real dialog.
    EXPECT_EQ(tesk.editor->pendingToken()->count(QLatin1Char('.')), 2);
}

TEST(MiddleElidedLabel, AHugeTextShowsBothEndsAndAShortTooltip)
{
    // About four million characters between two short ends, so a label that cut off either end or
    // kept the whole text would be noticed.
    const QString huge = QStringLiteral("start") + QString(4 * 1024 * 1024, QLatin1Char('m')) + QStringLiteral("end");
    MiddleElidedLabel label(huge);
    label.resize(300, 20);
    EXPECT_TRUE(label.text().startsWith(QStringLiteral("start")));
    EXPECT_TRUE(label.text().endsWith(QStringLiteral("end")));
    // No more than a few characters fit 300 pixels, so the label must hold the shortened text and
    // not the huge one.
    EXPECT_LT(label.text().size(), 300);
    // The tooltip is cut as well, to at most one character more than shownLength, so pointing at
    // the label does not lay out the entire text.
    EXPECT_LE(label.toolTip().size(), shownLength + 1);
}

/*
 * Adds the Tesk rows to the app form and the source form, and runs the actions behind them:
 * checking and downloading an ADP, registering a developer ID and federating the source. The
 * form's widgets are replaced at each rebuild, while the download flow, the pending token and the
 * flags belong to the editor and carry over. Signals and network answers therefore reach the
 * current widgets through members that are tested first. A token that arrives is stored, then its
 * row is built, and then the help callout is opened on that row.
 */
#include "TeskModeEditor.h"

#include "ADPStatusCardView.h"
#include "AppAccent.h"
#include "BoundTextField.h"
#include "CalloutTooltipController.h"
#include "CardStyle.h"
#include "FieldStyle.h"
#include "Form.h"
#include "MiddleElidedLabel.h"
#include "NimbaryAPIClient.h"
#include "PendingEdit.h"
#include "Preferences.h"
#include "Prompter.h"
#include "QtText.h"
#include "SecurityToken.h"
#include "Spinner.h"
#include "TourAnchorID.h"
#include "VersionImport.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace vantor {

namespace {

// The progress bar counts in whole steps, so a fraction of 0.5 is shown as step 500.
constexpr int progressSteps = 1000;
constexpr int copiedTitleMs = 1500;
// Names the dynamic property that ties the ADP ID field to the app it was filled for.
constexpr const char *bundleIdentifierProperty = "bundleIdentifier";

// The host of the example download address in the ADP hint.
constexpr const char *exampleDownloadHost = "cdn.example.com";

QPushButton *makeButton(const QString &title, bool tinted)
{
    // "&" would mark a mnemonic; the title is shown as it stands.
    auto *button = new QPushButton(QString(title).replace(QLatin1Char('&'), QLatin1String("&&")));
    // Assistive tools get the title with its single "&", not the doubled one the button needs for
    // drawing.
    button->setAccessibleName(title);
    // In a dialog, an auto-default button could be pressed by Enter in a text field.
    button->setAutoDefault(false);
    if (tinted) AppAccent::tint(button, false);
    return button;
}

QLabel *secondaryLabel(int pointSize = 13)
{
    auto *label = new QLabel;
    // Plain text keeps characters such as "<" from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(FieldStyle::font(pointSize));
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// A row of views side by side, with the room left over at the end.
QWidget *horizontalRow(std::initializer_list<QWidget *> views, int spacing)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    // Adding a view to the layout also makes the row its parent, so the row deletes it.
    for (QWidget *view : views)
        layout->addWidget(view, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    return row;
}

} // namespace

TeskModeEditor::TeskModeEditor(SourceStore &store, QWidget *parent)
    : ModeEditor(store, parent), m_adp(new ADPDownloadFlow(store, this, this))
{
    // Connected once for the editor's lifetime. The slots look up the widgets of the current form,
    // so a rebuild needs no new connections.
    connect(m_adp, &ADPDownloadFlow::stateChanged, this, &TeskModeEditor::showADPState);
    connect(m_adp, &ADPDownloadFlow::progressChanged, this, &TeskModeEditor::showProgress);
    connect(m_adp, &ADPDownloadFlow::statusReceived, this, &TeskModeEditor::showStatus);
    // Called here and not left to the base constructor, because virtual hooks called during base
    // construction would not reach this class. The flow must exist by now, since the app rows use
    // it.
    rebuild();
}

void TeskModeEditor::configureVersionsTable(VersionsTableView *table)
{
    table->setImports(VersionsTableView::ManifestImport);
    connect(table, &VersionsTableView::manifestChosen, this,
            [this](const QUrl &fileUrl) { importManifest(fileUrl.toLocalFile()); });
}

void TeskModeEditor::importManifest(const QString &path)
{
    // encodeName turns the path into the bytes Qt uses for file names on the platform.
    VersionImport::importManifest(store(), std::filesystem::path(QFile::encodeName(path).toStdString()), this);
}

// The app form.

void TeskModeEditor::addModeAppRows(QWidget *, const StoreApp &app)
{
    // An open callout points at the token row of the source form, which this form replaces.
    dismissTokenCallout();
    addAppOptionalTextRow(tr("Marketplace ID"), &StoreApp::marketplaceID, tr("Apple ID from App Store Connect"),
                          QLatin1String(TourAnchorID::appMarketplace));
    addSectionHeader(tr("Alternative Distribution Package"));
    // The flow outlives the form, and the rows built below start out idle.
    m_adp->clearBusy();

    // Not part of the document: the field's value lives in the editor, one
    // for each bundle identifier.
    const QString remembered = m_adp->rememberedID(app.bundleIdentifier);
    // The setter is empty because the ID is no part of the document: adpFieldChanged stores it, so
    // typing here makes no undo step.
    auto *field = new BoundTextField([remembered] { return remembered; }, {});
    field->setPlaceholderText(tr("ADP ID (from App Store Connect)"));
    field->setProperty(bundleIdentifierProperty, toQString(app.bundleIdentifier));
    // An undone step may have changed the app's bundle identifier, so the property and the
    // remembered ID are both read again. setText doesn't emit textEdited, so showing the ID this
    // way isn't taken for typing. The cursor goes to the start to keep the beginning of a long ID
    // in view.
    addRefresher([this, field] {
        const StoreApp *shown = store().selectedApp();
        const std::string bundleIdentifier = shown ? shown->bundleIdentifier : std::string();
        field->setProperty(bundleIdentifierProperty, toQString(bundleIdentifier));
        const QString remembered = m_adp->rememberedID(bundleIdentifier);
        if (field->text() != remembered) field->setText(remembered);
        field->setCursorPosition(0);
    });
    connect(field, &QLineEdit::editingFinished, this, [this, field = QPointer<BoundTextField>(field)] {
        if (field) adpFieldChanged(field);
    });
    // Storing the ID at each edit keeps it even if the form is replaced before editing ends.
    connect(field, &QLineEdit::textEdited, this, [this, field = QPointer<BoundTextField>(field)] {
        if (field) adpFieldChanged(field);
    });
    m_adpField = field;
    addRow(Form::row(tr("ADP ID"), field), true);

    auto *check = makeButton(tr("Check & Download ADP…"), true);
    connect(check, &QPushButton::clicked, this, &TeskModeEditor::checkAndDownloadADP);
    auto *spinner = new Spinner;
    auto *activity = secondaryLabel(11);
    // Kept so that showADPState and showProgress can reach the widgets of this form.
    m_adpCheckButton = check;
    m_adpSpinner = spinner;
    m_adpActivityLabel = activity;
    addRow(horizontalRow({check, spinner, activity}, 8), true);

    auto *bar = new QProgressBar;
    bar->setRange(0, progressSteps);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setAccessibleName(tr("Download progress"));
    m_adpProgressBar = bar;
    auto *cancel = makeButton(tr("Cancel"), false);
    connect(cancel, &QPushButton::clicked, m_adp, &ADPDownloadFlow::cancelDownload);
    auto *download = new QWidget;
    auto *downloadLayout = new QHBoxLayout(download);
    downloadLayout->setContentsMargins(0, 0, 0, 0);
    downloadLayout->setSpacing(8);
    downloadLayout->addWidget(bar, 1, Qt::AlignVCenter);
    downloadLayout->addWidget(cancel, 0, Qt::AlignVCenter);
    // Hidden until showADPState reports a download, as a check alone has no progress to show or
    // cancel.
    download->hide();
    m_adpDownloadRow = download;
    addRow(download, true);

    auto *card = new ADPStatusCardView;
    m_adpStatusCard = card;
    // The new card holds no answer yet. Left set, the flag would make modeRowsShowAgain ask for a
    // rebuild for no reason.
    m_adpStatusShown = false;
    addRow(card, true);

    // Each item becomes its own line of the one hint.
    addHint(QStringList{
        tr("After Apple reviews and approves your build in App Store Connect, check the ADP status here. If the "
           "build has been processed by Nimbary and is ready to be downloaded, Vantor will ask if you'd like to "
           "download it. If not, check again later."),
        tr("Once downloaded, Vantor can unzip the ADP in place and pre-fill a new version from its manifest.json."),
        tr("Host the unzipped ADP somewhere publicly accessible, preserving its folder structure, and set the new "
           "version's Download URL below to the ADP's manifest.json file."),
        tr("For example: \"https://%1/download/[ADP ID]/manifest.json\"")
            .arg(QLatin1String(exampleDownloadHost))}
                .join(QLatin1Char('\n')));
}

void TeskModeEditor::adpFieldChanged(QLineEdit *field)
{
    // The identifier comes from the field and not from the selection, so an edit that ends after
    // another app was selected is still stored for the app it was typed for. An invalid value
    // means the property was never set.
    const QVariant bundleIdentifier = field->property(bundleIdentifierProperty);
    if (!bundleIdentifier.isValid()) return;
    m_adp->rememberID(toUtf8(bundleIdentifier.toString()), field->text());
}

void TeskModeEditor::checkAndDownloadADP()
{
    // A click while a check or download is under way does nothing.
    if (m_adp->isBusy()) return;
    const StoreApp *app = store().selectedApp();
    if (!app) return;
    // Copied before the pending edit is committed: that writes to the store, after which the app
    // pointer may no longer be valid.
    const std::string bundleIdentifier = app->bundleIdentifier;
    // End editing, so that the app is read as typed.
    if (QWidget *focused = QApplication::focusWidget(); focused && window()->isAncestorOf(focused)) {
        // Commit comes first, so the typed text is in the store before the focus leaves the field.
        // The condition above limits this to focus within this window.
        commitPendingEdit(focused);
        focused->clearFocus();
    }
    m_adp->checkAndDownload(m_adpField ? m_adpField->text() : QString(), bundleIdentifier);
}

void TeskModeEditor::showADPState(ADPDownloadFlow::State state)
{
    // The button and the spinner are opposites: the button works only when idle, the spinner runs
    // in the other states. Each widget is tested because these rows belong to the app form, while
    // the flow can report whichever form is shown.
    const bool idle = state == ADPDownloadFlow::State::idle;
    if (m_adpCheckButton) m_adpCheckButton->setEnabled(idle);
    if (m_adpSpinner) {
        if (idle) m_adpSpinner->stop();
        else m_adpSpinner->start();
    }
    if (m_adpDownloadRow) m_adpDownloadRow->setVisible(state == ADPDownloadFlow::State::downloading);
    // Reset at each change of state, so a new download doesn't begin with the last one's progress.
    if (m_adpProgressBar) m_adpProgressBar->setValue(0);
    if (m_adpActivityLabel) {
        switch (state) {
        case ADPDownloadFlow::State::idle: m_adpActivityLabel->clear(); break;
        case ADPDownloadFlow::State::checking: m_adpActivityLabel->setText(tr("Checking ADP status…")); break;
        case ADPDownloadFlow::State::downloading:
            m_adpActivityLabel->setText(ADPDownloadFlow::progressText(0));
            break;
        }
    }
}

void TeskModeEditor::showProgress(double fraction)
{
    // The clamp keeps the step within the bar's range: 1.2 gives 1000 and -0.1 gives 0. The text
    // receives the fraction as reported.
    if (m_adpProgressBar) m_adpProgressBar->setValue(int(std::clamp(fraction, 0.0, 1.0) * progressSteps));
    if (m_adpActivityLabel) m_adpActivityLabel->setText(ADPDownloadFlow::progressText(fraction));
}

void TeskModeEditor::showStatus(const ADPStatus &status)
{
    // The flag is set only when a card took the answer. From then on modeRowsShowAgain returns
    // false, and an undone or redone step rebuilds the form without the answer.
    if (m_adpStatusCard) {
        m_adpStatusCard->fill(status);
        m_adpStatusShown = true;
    }
}

bool TeskModeEditor::modeRowsShowAgain() const
{
    // A rebuilt form starts without a check under way, an answer shown or
    // the token's help open.
    return !m_adp->isBusy() && !m_adpStatusShown && !m_tokenCallout;
}

// The source form.

void TeskModeEditor::addModeSourceSections()
{
    dismissTokenCallout();
    // This form has no status card, so an answer shown in the app form must not keep forcing
    // rebuilds here.
    m_adpStatusShown = false;
    addSectionHeader(tr("Tesk Federation"));
    // The getter reads the store at each call, so the field can show the current value again after
    // an undone step.
    addTextRow(
        tr("Fedi Username"), [this] { return toQString(store().source().fediUsername); },
        sourceSetter(tr("Fedi Username"), &Source::fediUsername, optionalText),
        tr("yoursource"), QLatin1String(TourAnchorID::sourceFederation));
    addHint(tr("Your source's own username on %1. e.g. \"utm\" becomes @utm@%2. This is not your personal Mastodon "
               "handle, and it can't be changed later, so pick well.")
                .arg(Preferences::sourceDirectoryHost(), Preferences::fediverseDomain()));
    auto *federate = makeButton(tr("Federate Source…"), true);
    connect(federate, &QPushButton::clicked, this, &TeskModeEditor::federate);
    addRow(federate, false);

    addSectionHeader(tr("Developer ID Registration"));
    auto *registration = makeButton(tr("Register Developer ID…"), true);
    registration->setObjectName(QLatin1String(TourAnchorID::sourceDeveloperID));
    connect(registration, &QPushButton::clicked, this, &TeskModeEditor::registerDeveloper);
    auto *status = secondaryLabel();
    m_tokenStatusLabel = status;
    addRow(horizontalRow({registration, status}, 8), true);

    // A container of its own lets refreshTokenArea replace the token's widgets without rebuilding
    // the form.
    auto *container = new QWidget;
    auto *containerLayout = new QVBoxLayout(container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->setSpacing(6);
    containerLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tokenContainerView = container;
    addRow(container, true);
    // Must follow the two assignments above, since it fills the label and the container through
    // those members. A token received earlier is shown again here.
    refreshTokenArea();

    addHint(tr("Registering returns a short-lived security token. Copy it into App Store Connect under Users and "
               "Access → Integrations → Marketplace to link Nimbary Tesk as your marketplace. No need to do this "
               "again if you've already registered Nimbary in your ASC account."));
}

void TeskModeEditor::refreshTokenArea()
{
    // Without a source form there is nothing to fill. The token stays in m_pendingToken and
    // appears when that form is built.
    if (!m_tokenContainerView) return;
    // Starting from an empty container makes repeated calls harmless: both the form's construction
    // and a new registration come through here.
    Form::clear(m_tokenContainerView->layout());
    // The old row has just been cleared away, and showTokenHelp takes a null row to mean that
    // there is nothing to point at.
    m_tokenRowView = nullptr;
    if (!m_pendingToken || m_pendingToken->isEmpty()) {
        if (m_tokenStatusLabel) m_tokenStatusLabel->setText(tr("Not registered."));
        return;
    }
    if (m_tokenStatusLabel) m_tokenStatusLabel->setText(tr("Token ready to copy."));

    // Long tokens are shortened in the middle: both ends stay in view, and
    // Copy takes the whole token.
    auto *token = new MiddleElidedLabel(*m_pendingToken);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(11);
    token->setFont(mono);
    // Up to 320 points of the row, whatever the token's length, and less
    // in a narrow form, so that the buttons beside it stay in view.
    token->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    token->setMinimumWidth(120);
    token->setMaximumWidth(320);
    token->setAccessibleName(tr("Security token"));
    auto *copy = makeButton(tr("Copy"), true);
    connect(copy, &QPushButton::clicked, this, &TeskModeEditor::copyToken);
    auto *help = makeButton(tr("Where do I put this?"), false);
    connect(help, &QPushButton::clicked, this, &TeskModeEditor::showTokenHelp);
    // copyToken changes this button's title for a moment.
    m_copyTokenButton = copy;
    QWidget *row = horizontalRow({token, copy, help}, 8);
    // The callout is anchored to this row.
    m_tokenRowView = row;
    m_tokenContainerView->layout()->addWidget(row);

    auto *note = secondaryLabel(11);
    note->setWordWrap(true);
    note->setText(SecurityToken::expiryNote(*m_pendingToken));
    m_tokenContainerView->layout()->addWidget(note);
    // The row must be shown at once, because registerDeveloper opens the callout on it right after
    // this returns.
    showAddedViews(m_tokenContainerView);
}

void TeskModeEditor::registerDeveloper()
{
    // Owned here while the alert only borrows it. The line edits are its children and are read
    // after the alert closes, so it has to live until the end of this method.
    auto accessory = std::make_unique<QWidget>();
    accessory->setFixedSize(260, 60);
    auto *layout = new QVBoxLayout(accessory.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignLeft);
    QLineEdit *fields[2];
    const QString placeholders[2] = {tr("Developer ID"), tr("Email")};
    for (int i = 0; i < 2; ++i) {
        fields[i] = new QLineEdit(accessory.get());
        fields[i]->setPlaceholderText(placeholders[i]);
        fields[i]->setAccessibleName(placeholders[i]);
        fields[i]->setFixedWidth(260);
        layout->addWidget(fields[i]);
    }

    Alert alert;
    alert.style = Alert::Style::Informational;
    alert.text = tr("Register Developer ID");
    // The order matters: button 0 is the one that goes on to register below.
    alert.buttons = {tr("Register"), tr("Cancel")};
    alert.accessory = accessory.get();
    QPointer<TeskModeEditor> self(this);
    // The editor may be destroyed while the question is open, so self is tested before a member is
    // used again.
    if (Prompter::current().ask(this, alert).button != 0 || !self) return;

    const std::string developerID = toUtf8(fields[0]->text().trimmed());
    const std::string email = toUtf8(fields[1]->text().trimmed());
    const NimbaryAPIClient client(Preferences::marketplaceAPIBaseURL());
    // The answer arrives after this method has returned, and the editor may be gone by then. An
    // error is presented and leaves any earlier token in place.
    client.registerDeveloper(developerID, email, this, [self](Result<std::string, NimbaryAPIError> answer) {
        if (!self) return;
        if (!answer) {
            Prompter::current().presentError(self, toQString(answer.error().message()));
            return;
        }
        // The order is needed: refreshTokenArea builds the row from the stored token, and
        // showTokenHelp needs that row.
        self->m_pendingToken = toQString(*answer);
        self->refreshTokenArea();
        self->showTokenHelp();
    });
}

void TeskModeEditor::copyToken()
{
    if (!m_pendingToken) return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(*m_pendingToken);
    if (QPushButton *button = m_copyTokenButton) {
        button->setText(tr("Copied!"));
        // With the button as the timer's context, Qt drops the call if the button is deleted
        // within the 1.5 seconds, for instance by a rebuilt form.
        QTimer::singleShot(copiedTitleMs, button, [button] { button->setText(tr("Copy")); });
    }
    showTokenHelp();
}

void TeskModeEditor::showTokenHelp()
{
    // Needs a token row on show: in the app form, without a token or while the editor is hidden,
    // no callout opens.
    if (!m_tokenRowView || !isVisible()) return;
    // An earlier callout goes first, so that at most one is open.
    dismissTokenCallout();
    auto *callout = new CalloutTooltipController(window(), m_tokenRowView, TourPlacement::rightOf, this);
    // Later: the dismissal may come from inside the card's own click.
    connect(callout, &CalloutTooltipController::dismissed, callout, &QObject::deleteLater);
    m_tokenCallout = callout;
    callout->showMessage(tr("Add your token to App Store Connect"), tokenHelpBody());
}

QString TeskModeEditor::tokenHelpBody() const
{
    // The colours are fixed in the markup when the callout opens. HexArgb keeps the placeholder
    // colour's transparency, which the plain name would lose.
    const QString label = palette().color(QPalette::WindowText).name();
    const QString secondary = palette().color(QPalette::PlaceholderText).name(QColor::HexArgb);
    // The texts are escaped, so a character such as "&" shows as itself. The three arguments go in
    // with one call, so a "%1" inside a text is not replaced in turn.
    const auto paragraph = [](const QString &text, const QString &color) {
        return QStringLiteral("<p style=\"margin:0 0 4px 0; color:%1; %2\">%3</p>")
            .arg(color, CardStyle::lineSpacing(), text.toHtmlEscaped());
    };
    QString body = paragraph(tr("Your security token is on the clipboard. Add it in App Store Connect to link Nimbary "
                                "Tesk as your marketplace:"),
                             label);
    const QStringList steps{
        tr("1. Go to %1 and sign in.").arg(Preferences::appStoreConnectHost()),
        tr("2. Open Users and Access."),
        tr("3. Select the Integrations tab."),
        tr("4. Choose Marketplace in the sidebar."),
        tr("5. Click the + button."),
        tr("6. Paste the token (it's on your clipboard) into the field and save."),
        tr("App Store Connect verifies the token against Nimbary's key and connects your app to Nimbary Tesk."),
    };
    for (const QString &step : steps)
        body += paragraph(step, secondary);
    return QStringLiteral("<div style=\"font-size:12.5px\">%1</div>").arg(body);
}

void TeskModeEditor::dismissTokenCallout()
{
    // Dismissing leads to the callout's deletion through the connection made in showTokenHelp, so
    // the member is emptied afterwards. With none open, the call changes nothing.
    if (QPointer<CalloutTooltipController> callout = m_tokenCallout) callout->dismiss();
    m_tokenCallout = nullptr;
}

void TeskModeEditor::federate()
{
    commitPendingEdit(this); // the Website field may still be in edit
    const std::optional<std::string> &website = store().source().website;
    // A missing and an empty website are treated alike: the user is told, and no request is sent.
    if (!website || website->empty()) {
        Alert alert;
        alert.style = Alert::Style::Warning;
        alert.text = tr("Set the source Website (used as the source URL) first.");
        Prompter::current().ask(this, alert);
        return;
    }
    // The callback gets its own copy, because the reference leads into the store, whose website
    // may have changed by the time the answer arrives. The message then names the address that was
    // submitted.
    const QString text = toQString(*website);
    QPointer<TeskModeEditor> self(this);
    const NimbaryAPIClient client(Preferences::marketplaceAPIBaseURL());
    client.federateSource(*website, this, [self, text](Result<Done, NimbaryAPIError> answer) {
        if (!self) return;
        if (!answer) {
            Prompter::current().presentError(self, toQString(answer.error().message()));
            return;
        }
        Alert done;
        done.style = Alert::Style::Informational;
        done.text = tr("Federated");
        done.informativeText = tr("Submitted %1 to %2.").arg(text, Preferences::sourceDirectoryHost());
        Prompter::current().ask(self, done);
    });
}

} // namespace vantor

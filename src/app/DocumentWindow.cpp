/*
 * Runs the window of one document: the sidebar, the mode editor and the JSON preview stand side by
 * side over one SourceStore, with a toolbar, a findings dock and undo actions around them. The
 * store's signals refresh title, type switch and history actions. In the other direction, commands
 * that save, export, check or jump first commit what is still being typed, so that they work on
 * the whole document. Closing runs from closeEvent() through confirmClose() to saveDocument() and
 * perhaps saveDocumentAs(), and a refusal at any step keeps the window open.
 */
#include "DocumentWindow.h"

#include "AppAccent.h"
#include "AppSidebar.h"
#include "BusyCursor.h"
#include "EditCommands.h"
#include "DocumentRecovery.h"
#include "FieldUndo.h"
#include "FindingLocator.h"
#include "FindingsModel.h"
#include "FindingsPanel.h"
#include "FieldHelp.h"
#include "GuidedTourController.h"
#include "JsonPreview.h"
#include "LargeTextView.h"
#include "MessageBar.h"
#include "ModeEditor.h"
#include "ModeEditorPane.h"
#include "OutsideChanges.h"
#include "PendingEdit.h"
#include "Preferences.h"
#include "Prompter.h"
#include "RecoveryFiles.h"
#include "SegmentedControl.h"
#include "SourceSerializer.h"
#include "SourceStore.h"
#include "SymbolIcon.h"
#include "TourAnchorID.h"
#include "Validator.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <QToolBar>
#include <QToolButton>

namespace vantor {

namespace {

// Writing a large source blocks for a moment; the alert that may follow a
// failure gets the ordinary cursor.
template <typename Write>
auto savedWithBusyCursor(Write &&write)
{
    BusyCursor busy;
    return write();
}

QString modeTitle(AppMode mode)
{
    return QString::fromStdString(title(mode));
}

QString jsonFilter()
{
    // A free function has no tr() of its own, so the window's context is spelled out.
    return QApplication::translate("vantor::DocumentWindow", "JSON (*.json)");
}

// The name the document goes by: its file's, else that of the address it
// was downloaded from; empty for a new one.
QString documentName(const SourceStore &store)
{
    if (const std::optional<QUrl> &url = store.fileURL())
        return QFileInfo(url->toLocalFile()).fileName();
    if (const std::optional<QUrl> &address = store.address())
        return SourceStore::addressName(*address);
    return {};
}

} // namespace

// The steps build on each other: the panes take the store, makeActions() uses the sidebar and the
// preview, buildToolbar() shows the actions, and the tab order needs the toolbar's type switch.
DocumentWindow::DocumentWindow(std::unique_ptr<SourceStore> store, QWidget *parent)
    : QMainWindow(parent), m_store(std::move(store))
{
    // The unique_ptr owns the store. A QObject parent would delete it a second time.
    m_store->setParent(nullptr);
    setWindowTitle(tr("Vantor"));
    // Closing leaves the object alive: closeEvent() only emits closed(), and nothing in this class
    // deletes the window.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_messageBar = new MessageBar(content);
    column->addWidget(m_messageBar);
    m_splitter = new QSplitter(Qt::Horizontal, content);
    column->addWidget(m_splitter, 1);
    m_splitter->setChildrenCollapsible(false);
    m_sidebar = new AppSidebar(*m_store, m_splitter);
    m_modeEditorPane = new ModeEditorPane(*m_store, m_splitter);
    m_preview = new JsonPreview(*m_store, m_splitter);
    m_sidebar->setMinimumWidth(220);
    m_sidebar->setMaximumWidth(360);
    m_modeEditorPane->setMinimumWidth(420);
    m_preview->setMinimumWidth(280);
    m_splitter->addWidget(m_sidebar);
    m_splitter->addWidget(m_modeEditorPane);
    m_splitter->addWidget(m_preview);
    // The exception to the rule set above: the preview, pane 2, may be dragged shut, while the
    // sidebar and the editor keep at least their minimum widths.
    m_splitter->setCollapsible(2, true);
    // When the window grows, the editor and the preview share the extra width and the sidebar
    // keeps its own.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setStretchFactor(2, 1);
    setCentralWidget(content);
    buildFindingsDock();
    resize(1180, 720);
    // The three add up to the window's width of 1180. The panes' minimum widths need 220 + 420 +
    // 280 = 920, which fits the smallest window of 980.
    m_splitter->setSizes({240, 540, 400});
    setMinimumSize(980, 520);
    // Must follow resize(), because the position is worked out from the window's size.
    placeOnWidestScreen();

    makeActions();
    buildToolbar();
    buildHistoryActions();

    connect(m_store.get(), &SourceStore::documentStateDidChange, this, &DocumentWindow::updateTitle);
    connect(m_store.get(), &SourceStore::modeDidChange, this, &DocumentWindow::syncSegment);
    // The preview announces that it is about to read, and the edit in progress goes into the store
    // before it does.
    connect(m_preview, &JsonPreview::aboutToReadDocument, this, &DocumentWindow::commitEditing);
    // Tab and Shift+Tab go as the eye does: the type switch, then the app
    // filter above the list, then the list.
    QWidget::setTabOrder(m_segmented->segment(0), m_segmented->segment(1));
    QWidget::setTabOrder(m_segmented->segment(1), m_sidebar->filterField());
    QWidget::setTabOrder(m_sidebar->filterField(), m_sidebar->listView());
    m_outside = new OutsideChanges(*m_store, *m_messageBar, this);
    connect(m_outside, &OutsideChanges::aboutToReload, this, &DocumentWindow::rememberPlace);
    connect(m_outside, &OutsideChanges::reloaded, this, &DocumentWindow::restorePlace);
    m_recovery = new DocumentRecovery(*m_store, m_preview->documentText(), RecoveryFiles::instance(), this);
    connect(m_recovery, &DocumentRecovery::failureChanged, this, &DocumentWindow::showRecoveryFailure);
    // No signal has come from the store yet, so the first title is set by hand.
    updateTitle();
}

DocumentWindow::~DocumentWindow()
{
    // The panes and the watchers refer to the store: they go first; what keeps
    // the recovery file reads the preview's text, and goes before it.
    delete m_editFocus;
    // Its last write, made now, tells a window that is going nothing.
    disconnect(m_recovery, nullptr, this, nullptr);
    delete m_recovery;
    delete m_outside;
    // Taken out and deleted here, while m_store still exists. Left to QMainWindow, the panes would
    // go only after this class's members, and would refer to a store already destroyed.
    delete takeCentralWidget();
}

// Turns the window into one that waits for its file: a notice takes the place of the panes, the
// toolbar goes, and the commands are off until endOpening(). A second call while waiting does
// nothing, so the first name stays and no action is noted twice.
void DocumentWindow::beginOpening(const QString &name)
{
    if (m_opening)
        return;
    m_opening = new QWidget(centralWidget());
    m_opening->setObjectName(QStringLiteral("opening"));
    auto *column = new QVBoxLayout(m_opening);
    column->addStretch(1);
    auto *label = new QLabel(tr("Opening “%1”…").arg(name), m_opening);
    // A file name can contain what looks like markup; as plain text it is shown letter for letter.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    auto *progress = new QProgressBar(m_opening);
    // How far the read has gone is not known: the bar shows that it goes on.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    // The bar has no text of its own, so a screen reader is given the label's.
    progress->setAccessibleName(label->text());
    progress->setMaximumWidth(360);
    column->addWidget(progress, 0, Qt::AlignHCenter);
    column->addStretch(2);
    m_splitter->hide();
    centralWidget()->layout()->addWidget(m_opening);
    // Its type switch would show a type the document may not have.
    m_toolbar->setEnabled(false);
    m_toolbar->hide();
    for (const auto &[command, action] : m_actions) {
        // Only actions that are on now are noted. One that was already off stays off when
        // endOpening() switches the noted ones on again.
        if (action->isEnabled()) {
            action->setEnabled(false);
            m_offWhileOpening.push_back(action);
        }
    }
    // Undo and Redo are not in m_actions. They are turned off here because m_opening is already
    // set.
    updateHistoryActions();
    showTitle(name);
}

// Takes back what beginOpening() did, and does nothing on a window that is not waiting.
void DocumentWindow::endOpening()
{
    if (!m_opening)
        return;
    delete m_opening;
    // Has to be cleared before updateHistoryActions() below, which keeps Undo and Redo off as long
    // as it is set.
    m_opening = nullptr;
    m_splitter->show();
    m_toolbar->setEnabled(true);
    m_toolbar->show();
    for (QAction *command : m_offWhileOpening)
        command->setEnabled(true);
    m_offWhileOpening.clear();
    updateHistoryActions();
    // Replaces the name given to beginOpening() by the one the store now has.
    updateTitle();
}

void DocumentWindow::showRecoveryFailure()
{
    const QString &reason = m_recovery->failure();
    if (!reason.isEmpty()) {
        // The notice adds a full stop itself, so “Disk full.” is cut to “Disk full” and the
        // sentence does not end in two.
        QString shown = reason;
        // The reason may be a sentence of its own.
        if (shown.endsWith(QLatin1Char('.')))
            shown.chop(1);
        // Kept word for word, since the text is how the notice is told from other messages when it
        // is time to take it away.
        m_recoveryNotice = tr("Unsaved changes cannot be kept for recovery: %1.").arg(shown);
        m_messageBar->showMessage(MessageBar::Kind::Warning, m_recoveryNotice);
        return;
    }
    // Kept again: the notice goes, unless another message took its place.
    if (!m_messageBar->isHidden() && m_messageBar->text() == m_recoveryNotice)
        m_messageBar->dismiss();
    m_recoveryNotice.clear();
}

void DocumentWindow::placeOnWidestScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QScreen *widest = nullptr;
    for (QScreen *screen : screens) {
        // Only a strictly wider screen replaces the one found, so among equally wide ones the
        // first in the list wins.
        if (!widest || screen->geometry().width() > widest->geometry().width())
            widest = screen;
    }
    if (!widest)
        return;
    const QRect visible = widest->availableGeometry();
    // Each new window steps down and to the right of the last one placed,
    // as long as it stays on the screen; the first is centred.
    static QPointer<DocumentWindow> lastPlaced;
    constexpr int step = 28;
    // On a free area of 1920 by 1080 at (0, 0) the centre is (959, 539), and a window of 1180 by
    // 720 is placed at (369, 179).
    QPoint origin = visible.center() - QPoint(width() / 2, height() / 2);
    // The guarded pointer empties itself when that window is deleted. A window that is closed but
    // still exists is ruled out by isVisible().
    if (lastPlaced && lastPlaced != this && lastPlaced->isVisible()) {
        const QPoint next = lastPlaced->pos() + QPoint(step, step);
        // Only the bottom and right edges can be crossed by a step down and to the right. In the
        // example above six steps fit, down to y = 347; the seventh would put the bottom edge at
        // 1094, past 1079, so the row starts again at (28, 28).
        if (QRect(next, size()).bottom() <= visible.bottom() && QRect(next, size()).right() <= visible.right())
            origin = next;
        else
            origin = visible.topLeft() + QPoint(step, step);
    }
    move(origin);
    lastPlaced = this;
}

// Fills m_actions with every command but ShowFindings, which buildFindingsDock() has put there
// before.
void DocumentWindow::makeActions()
{
    auto add = [this](DocumentCommand command, auto slot) {
        QAction *action = DocumentActions::make(command, this);
        connect(action, &QAction::triggered, this, slot);
        m_actions[command] = action;
    };
    add(DocumentCommand::Save, &DocumentWindow::saveDocument);
    add(DocumentCommand::SaveAs, &DocumentWindow::saveDocumentAs);
    add(DocumentCommand::ExportJson, &DocumentWindow::exportJson);
    add(DocumentCommand::Validate, &DocumentWindow::validate);
    add(DocumentCommand::CheckLinks, &DocumentWindow::checkLinks);
    // The help button does not exist yet; buildToolbar() hands it over later.
    m_fieldHelp = new FieldHelp(this, m_store.get(), this);
    QAction *fieldHelp = DocumentActions::make(DocumentCommand::FieldHelp, this);
    connect(fieldHelp, &QAction::triggered, m_fieldHelp, &FieldHelp::showFieldHelp);
    m_actions[DocumentCommand::FieldHelp] = fieldHelp;
    QAction *filterApps = DocumentActions::make(DocumentCommand::FilterApps, this);
    filterApps->setShortcutContext(Qt::WindowShortcut);
    connect(filterApps, &QAction::triggered, m_sidebar, &AppSidebar::focusFilter);
    // The key works whether or not the menu bar is shown.
    addAction(filterApps);
    m_actions[DocumentCommand::FilterApps] = filterApps;
    // The preview owns its Copy; the window's menus show the same action.
    m_actions[DocumentCommand::CopyJson] = m_preview->copyAction();
}

QAction *DocumentWindow::action(DocumentCommand command) const
{
    // The map holds each command once the constructor has run. A missing one would throw here, and
    // not come back as a null action.
    return m_actions.at(command);
}

void DocumentWindow::buildToolbar()
{
    auto *toolbar = new QToolBar(tr("Toolbar"), this);
    m_toolbar = toolbar;
    toolbar->setObjectName(QStringLiteral("MainToolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    // With the toggle and the context menu both off, the user has no way to hide the toolbar from
    // the window.
    toolbar->toggleViewAction()->setEnabled(false);
    toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    toolbar->setIconSize(QSize(18, 18));

    // Styled buttons rather than the toolbar's own, each showing its action.
    auto makeButton = [this](DocumentCommand command, const char *objectName) {
        QAction *shown = action(command);
        auto *button = new QToolButton(this);
        button->setDefaultAction(shown);
        button->setObjectName(QLatin1String(objectName));
        // The name a screen reader gives the button, without the menu's mnemonic. The help button
        // needs it most, as it shows only its icon.
        button->setAccessibleName(shown->iconText());
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // A click must leave the focus where it is: Field Help explains the focused field, and a
        // button that took the focus would lose it.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        return button;
    };

    m_helpButton = makeButton(DocumentCommand::FieldHelp, "help");
    m_helpButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_fieldHelp->setHelpButton(m_helpButton);
    toolbar->addWidget(m_helpButton);

    QStringList titles;
    // The order of the titles gives the segments their numbers. syncSegment() selects by the
    // mode's raw value and onModeSelected() reads 1 as Wend and anything else as Tesk, so the
    // three must agree.
    for (AppMode mode : allAppModes)
        titles << modeTitle(mode);
    m_segmented = new SegmentedControl(titles, this);
    m_segmented->setObjectName(QLatin1String(TourAnchorID::mode));
    m_segmented->setAccessibleName(tr("Mode"));
    m_segmented->setToolTip(tr("Source type"));
    connect(m_segmented, &SegmentedControl::segmentClicked, this, &DocumentWindow::onModeSelected);
    toolbar->addWidget(m_segmented);

    // Takes all the spare width and so pushes the three buttons after it to the far end of the
    // toolbar.
    auto *flexible = new QWidget(this);
    flexible->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(flexible);

    m_validateButton = makeButton(DocumentCommand::Validate, TourAnchorID::validate);
    m_exportButton = makeButton(DocumentCommand::ExportJson, TourAnchorID::exportJson);
    m_saveButton = makeButton(DocumentCommand::Save, TourAnchorID::save);
    toolbar->addWidget(m_validateButton);
    toolbar->addWidget(m_exportButton);
    toolbar->addWidget(m_saveButton);
    addToolBar(Qt::TopToolBarArea, toolbar);

    styleToolbarButtons();
    syncSegment();
}

void DocumentWindow::buildFindingsDock()
{
    m_findingsDock = new QDockWidget(tr("Findings"), this);
    m_findingsDock->setObjectName(QStringLiteral("findingsDock"));
    m_findingsDock->setAccessibleName(tr("Findings"));
    m_findingsDock->setAllowedAreas(Qt::BottomDockWidgetArea | Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // Working out the findings after every change is most of an edit's cost
    // in a large source: the dock does it only while it is shown, and once
    // when it is shown again after changes.
    m_findings = new FindingsPanel(*m_store, m_findingsDock, false);
    m_findingsDock->setWidget(m_findings);
    addDockWidget(Qt::BottomDockWidgetArea, m_findingsDock);
    m_findingsDock->hide();
    // Showing or hiding the dock switches the model's watching on or off, so hidden findings may
    // be out of date until then.
    connect(m_findingsDock, &QDockWidget::visibilityChanged, m_findings->model(), &FindingsModel::setWatched);
    // The first time it opens the dock takes a quarter of the window's height,
    // leaving the forms most of it.
    connect(m_findingsDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        // The flag limits this to the first opening; later ones keep the height the user has given
        // the dock. A floating dock has no share of the window's height, so it does not use up the
        // flag.
        if (!visible || m_findingsDockSized || !m_findingsDock->isVisible() || m_findingsDock->isFloating())
            return;
        m_findingsDockSized = true;
        // At the starting height of 720 this gives 180. Below 640 the floor of 160 takes over, as
        // at the minimum height of 520, where a quarter would be only 130.
        resizeDocks({m_findingsDock}, {std::max(160, height() / 4)}, Qt::Vertical);
    });
    QAction *toggle = m_findingsDock->toggleViewAction();
    // The dock's own toggle serves as the command, so its check mark follows the dock without
    // further code.
    DocumentActions::describe(DocumentCommand::ShowFindings, toggle);
    toggle->setShortcutContext(Qt::WindowShortcut);
    m_actions[DocumentCommand::ShowFindings] = toggle;
    // The key works whether or not the menu bar is shown.
    addAction(toggle);
    connect(m_findings, &FindingsPanel::findingActivated, this, &DocumentWindow::goToFinding);
}

QAction *DocumentWindow::showFindingsAction() const
{
    return action(DocumentCommand::ShowFindings);
}

// Leads from a finding to the field it is about. A null appID means the source itself; any other
// must still be in the store, and the jump ends before the selection changes if that app has been
// removed meanwhile.
void DocumentWindow::goToFinding(const QUuid &appID, int versionIndex, FindingField field)
{
    // The typing belongs to the form shown now, so it is committed before the selection moves to
    // another.
    commitEditing();
    if (!appID.isNull() && m_store->indexOfApp(appID) < 0)
        return;
    m_store->setSelection(appID.isNull() ? Selection::source() : Selection::app(appID));
    // An app that the filter hides is shown: its row is the sign of where
    // the jump went.
    m_sidebar->revealSelection();
    // The form of the selection is built by the time the store returns.
    showFindingField(m_modeEditorPane->current(), field, versionIndex);
}

void DocumentWindow::styleToolbarButtons()
{
    const QColor accent = AppAccent::color();
    const QColor text = palette().color(QPalette::ButtonText);
    // On the actions, which the buttons follow.
    action(DocumentCommand::FieldHelp)->setIcon(SymbolIcon::icon(QStringLiteral("questionmark.circle"), text));
    action(DocumentCommand::Validate)->setIcon(SymbolIcon::icon(QStringLiteral("checkmark.seal"), accent));
    action(DocumentCommand::ExportJson)->setIcon(SymbolIcon::icon(QStringLiteral("square.and.arrow.up"), accent));
    // White like the label of the Save button, which stands on the full accent colour.
    action(DocumentCommand::Save)->setIcon(SymbolIcon::icon(QStringLiteral("tray.and.arrow.down"), Qt::white));

    QColor tint = accent;
    tint.setAlphaF(0.14);
    QColor hover = accent;
    hover.setAlphaF(0.24);
    // QColor::name() leaves out the transparency, so the tinted backgrounds need their colour
    // written with its alpha.
    auto rgba = [](const QColor &c) {
        return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
    };
    const QString plain = QStringLiteral("QToolButton { border: none; border-radius: 6px; padding: 4px 10px;"
                                         " color: %1; background: %2; }"
                                         "QToolButton:hover { background: %3; }")
                              .arg(accent.name(), rgba(tint), rgba(hover));
    m_validateButton->setStyleSheet(plain);
    m_exportButton->setStyleSheet(plain);
    QColor pressed = accent;
    pressed.setAlphaF(0.82);
    m_saveButton->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 6px; padding: 4px 12px;"
                                               " color: white; background: %1; }"
                                               "QToolButton:hover { background: %2; }")
                                    .arg(accent.name(), rgba(pressed)));
}

void DocumentWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Icons and style sheets carry fixed colours and must be made again for a new palette. The
    // event can also come while the window is still being built; Save is the last button made, so
    // once it exists the others do too.
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        && m_saveButton)
        styleToolbarButtons();
}

void DocumentWindow::updateTitle()
{
    const std::optional<QUrl> &url = m_store->fileURL();
    const QString name = documentName(*m_store);
    showTitle(name.isEmpty() ? tr("Untitled") : name);
    // Qt shows the unsaved mark at the “[*]” that showTitle() writes, so the title is set first.
    setWindowModified(m_store->isDirty());
    if (url)
        setWindowFilePath(url->toLocalFile());
}

// A file called “a[*].json” becomes “a[*][*].json[*] — Vantor”: Qt shows the doubled one as a
// plain “[*]” and uses the single one for the mark.
void DocumentWindow::showTitle(QString name)
{
    // "[*]" in a file's name is text, not the place of the unsaved-changes mark.
    name.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    // As desktops show it: the file, its unsaved mark, then the program.
    setWindowTitle(tr("%1[*] — Vantor").arg(name));
}

void DocumentWindow::syncSegment()
{
    m_segmented->setSelectedIndex(rawValue(m_store->mode()));
}

void DocumentWindow::onModeSelected(int segment)
{
    // What was typed belongs to the type shown so far, so it goes into the store before the
    // switch.
    commitEditing();
    m_store->switchMode(segment == 1 ? AppMode::Wend : AppMode::Tesk);
    // The store says nothing when the type stays; the switch still shows it.
    syncSegment();
}

void DocumentWindow::commitEditing()
{
    commitPendingEdit(this);
}

void DocumentWindow::buildHistoryActions()
{
    // Undo keys in a field reach these once the field has nothing of its own
    // to undo.
    routeFieldUndoKeys();
    m_undoAction = new QAction(this);
    m_undoAction->setObjectName(QStringLiteral("undo"));
    m_undoAction->setShortcuts(QKeySequence::keyBindings(QKeySequence::Undo));
    m_redoAction = new QAction(this);
    m_redoAction->setObjectName(QStringLiteral("redo"));
    // The desktop's own redo keys, and Ctrl+Shift+Z where it has none.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)))
        redoKeys << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    m_redoAction->setShortcuts(redoKeys);
    // Also active while no menu shows them.
    addAction(m_undoAction);
    addAction(m_redoAction);
    connect(m_undoAction, &QAction::triggered, this, &DocumentWindow::undo);
    connect(m_redoAction, &QAction::triggered, this, &DocumentWindow::redo);
    QUndoStack &history = m_store->history();
    // One step can raise more than one of these signals. The slot works everything out anew each
    // time, so repeated calls change nothing.
    connect(&history, &QUndoStack::indexChanged, this, &DocumentWindow::updateHistoryActions);
    connect(&history, &QUndoStack::canUndoChanged, this, &DocumentWindow::updateHistoryActions);
    connect(&history, &QUndoStack::canRedoChanged, this, &DocumentWindow::updateHistoryActions);
    // Typing in the focused field, or a focus that moves, changes what Undo
    // would take back.
    m_editFocus = new EditFocusWatch(this);
    connect(m_editFocus, &EditFocusWatch::changed, this, &DocumentWindow::updateHistoryActions);
    updateHistoryActions();
}

// Works out what Undo and Redo would do at this moment. There are three sources: typing not yet
// committed to the document, a field that undoes for itself, and the store's history.
void DocumentWindow::updateHistoryActions()
{
    if (m_opening) {
        m_undoAction->setEnabled(false);
        m_redoAction->setEnabled(false);
        return;
    }
    const QUndoStack &history = m_store->history();
    // Undo first makes the typing a step, whose name is not known before.
    const bool typed = hasTypedEdit(this);
    const bool ownUndo = fieldUndoesItself(false);
    const bool ownRedo = fieldUndoesItself(true);
    // Typing alone is enough: even with an empty history, undo() first commits it as a step and
    // then takes that back.
    m_undoAction->setEnabled(typed || ownUndo || history.canUndo());
    // The step is named only when Undo would take back exactly that one. With typing pending, the
    // name on top of the history would be the wrong one.
    m_undoAction->setText(!typed && !ownUndo && history.canUndo() ? tr("&Undo %1").arg(history.undoText())
                                                                  : tr("&Undo"));
    // Off while there is typing, because committing it pushes a new step, and a QUndoStack drops
    // the steps it could redo when one is pushed.
    const bool canRedo = ownRedo || (!typed && history.canRedo());
    m_redoAction->setEnabled(canRedo);
    m_redoAction->setText(canRedo && !ownRedo ? tr("&Redo %1").arg(history.redoText()) : tr("&Redo"));
}

bool DocumentWindow::fieldUndoesItself(bool redo)
{
    // A field of the document with typing in it hands that to the document
    // first; any other field, such as the app filter, keeps its own typing,
    // as it keeps the keys.
    return !hasTypedEdit(this) && fieldTakesUndoKey(focusWidget(), redo);
}

void DocumentWindow::undo()
{
    if (fieldUndoesItself(false)) {
        vantor::edit(focusWidget(), EditCommand::Undo);
        return;
    }
    // Makes the typing a step of its own, so that the undo below takes back just that and not the
    // change before it.
    commitTypedEdit(this);
    // The history must not be moved again from within a step that is being replayed.
    if (m_store->history().canUndo() && !m_store->isReplayingHistory())
        m_store->history().undo();
}

void DocumentWindow::redo()
{
    if (fieldUndoesItself(true)) {
        vantor::edit(focusWidget(), EditCommand::Redo);
        return;
    }
    // If there was typing, it is now the newest step and nothing is left to redo, so the check
    // below ends the call.
    commitTypedEdit(this);
    if (m_store->history().canRedo() && !m_store->isReplayingHistory())
        m_store->history().redo();
}

void DocumentWindow::checkLinks()
{
    commitEditing();
    // The panel is brought up before the check begins, so its results have a place to be seen.
    m_findingsDock->show();
    m_findings->checkLinks();
}

void DocumentWindow::validate()
{
    commitEditing();
    // Checks the store's present content and does not rely on the panel's findings, which may lag
    // behind while the dock is hidden.
    const std::vector<ValidationIssue> issues =
        Validator::validate(m_store->source(), m_store->mode(), Preferences::sourceDirectoryHost());
    Alert alert;
    alert.style = Alert::Style::Warning;
    if (issues.empty()) {
        alert.text = tr("No issues found");
        alert.informativeText = tr("The source looks valid for %1.").arg(modeTitle(m_store->mode()));
    } else {
        const auto errors =
            std::count_if(issues.begin(), issues.end(), [](const ValidationIssue &i) { return i.severity == Severity::Error; });
        alert.text = tr("%1 issue(s), %2 error(s)").arg(issues.size()).arg(errors);
        // Past a screenful the alert names the first findings and leaves the
        // rest to the Findings panel, which lists them all.
        constexpr std::size_t shownInAlert = 20;
        QStringList lines;
        for (std::size_t i = 0; i < std::min(issues.size(), shownInAlert); ++i) {
            const ValidationIssue &issue = issues[i];
            const QString sign = issue.severity == Severity::Error ? QStringLiteral("⛔️ ") : QStringLiteral("⚠️ ");
            lines << sign + QString::fromStdString(issue.message);
        }
        // With 23 issues the alert has 20 lines and then “…and 3 more”; with exactly 20 it has no
        // such line.
        if (issues.size() > shownInAlert) {
            lines << tr("…and %1 more in the Findings panel.").arg(issues.size() - shownInAlert);
            // The hidden dock has not followed the latest edits, so its list is brought up to date
            // to match what the alert says.
            m_findings->model()->refreshIfPending();
            m_findingsDock->show();
        }
        alert.informativeText = lines.join(QLatin1Char('\n'));
    }
    Prompter::current().ask(this, alert);
}

QString DocumentWindow::panelFolder() const
{
    const std::optional<QUrl> &url = m_store->fileURL();
    // A document without a file starts in the remembered folder, which exporting and Save As
    // update.
    return url ? QFileInfo(url->toLocalFile()).absolutePath() : Preferences::lastFolder();
}

void DocumentWindow::exportJson()
{
    commitEditing();
    FileRequest request;
    request.title = tr("Export JSON");
    request.message = tr("Export the source JSON for %1.").arg(modeTitle(m_store->mode()));
    request.nameFilter = jsonFilter();
    request.suggestedName = QStringLiteral("source.json");
    request.directory = panelFolder();
    const std::optional<QString> path = Prompter::current().chooseFileToSave(this, request);
    // No path means that the user cancelled: nothing is written, and the remembered folder stays
    // as it was.
    if (!path || path->isEmpty())
        return;
    Preferences::setLastFolder(QFileInfo(*path).absolutePath());
    auto exported = savedWithBusyCursor([&] { return m_store->exportCopy(QUrl::fromLocalFile(*path)); });
    if (!exported)
        Prompter::current().presentError(this, QString::fromStdString(exported.error().message()));
}

// Notes how far the form and the preview are scrolled before a reload, for restorePlace() to use
// afterwards. A pane that shows no ModeEditor counts as scrolled to the top.
void DocumentWindow::rememberPlace()
{
    auto *editor = qobject_cast<ModeEditor *>(m_modeEditorPane->current());
    m_formScroll = editor ? editor->scrollArea()->verticalScrollBar()->value() : 0;
    m_previewLine = m_preview->textView()->firstVisibleLine();
}

void DocumentWindow::restorePlace()
{
    // The rebuilt form gets its height once laid out.
    QPointer<DocumentWindow> self = this;
    // A timer of zero runs once control is back in the event loop.
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        // The form is looked up again, since the one that was measured may have been replaced. If
        // the new one is shorter, the scroll bar limits the old value to its own range.
        if (auto *editor = qobject_cast<ModeEditor *>(self->m_modeEditorPane->current()))
            editor->scrollArea()->verticalScrollBar()->setValue(self->m_formScroll);
        self->m_preview->textView()->scrollToLine(self->m_previewLine);
    });
}

// True only when the document has been written. confirmClose() closes the window on this answer,
// so a cancelled panel or a failed write has to give false.
bool DocumentWindow::saveDocument()
{
    commitEditing();
    // Asked before anything is written, so a refusal leaves the file as it is.
    if (!m_outside->confirmSave())
        return false;
    auto saved = savedWithBusyCursor([this] { return m_store->save(); });
    if (saved)
        return true;
    // Having no place to save to yet is not shown as an error: the save goes on as Save As, whose
    // answer becomes this one's.
    if (saved.error().isNeedsDestination())
        return saveDocumentAs();
    Prompter::current().presentError(this, QString::fromStdString(saved.error().message()));
    return false;
}

bool DocumentWindow::saveDocumentAs()
{
    commitEditing();
    FileRequest request;
    request.title = tr("Save As");
    request.nameFilter = jsonFilter();
    request.suggestedName = documentName(*m_store);
    // A new document is suggested as “source.json”. One downloaded under the name “catalog”
    // becomes “catalog.json”, while a document that has a file keeps its name, even without an
    // ending.
    if (request.suggestedName.isEmpty())
        request.suggestedName = QStringLiteral("source.json");
    else if (!m_store->fileURL() && QFileInfo(request.suggestedName).suffix().isEmpty())
        request.suggestedName += QStringLiteral(".json");
    request.directory = panelFolder();
    const std::optional<QString> path = Prompter::current().chooseFileToSave(this, request);
    if (!path || path->isEmpty())
        return false;
    // Remembered before the write, so the choice of folder is kept even if the write fails.
    Preferences::setLastFolder(QFileInfo(*path).absolutePath());
    auto saved = savedWithBusyCursor([&] { return m_store->saveAs(QUrl::fromLocalFile(*path)); });
    if (!saved) {
        Prompter::current().presentError(this, QString::fromStdString(saved.error().message()));
        return false;
    }
    return true;
}

// Tells whether the window may close. An unchanged document may do so without a question;
// otherwise the answer decides.
bool DocumentWindow::confirmClose()
{
    // Typing still in a field does not count as a change until it is committed, and isDirty()
    // would miss it.
    commitEditing();
    if (!m_store->isDirty())
        return true;
    QString name = documentName(*m_store);
    if (name.isEmpty())
        name = tr("Untitled");
    Alert alert;
    alert.style = Alert::Style::Warning;
    alert.text = tr("Do you want to save the changes you made to “%1”?").arg(name);
    alert.informativeText = tr("Your changes will be lost if you don’t save them.");
    alert.buttons = {tr("Save"), tr("Don’t Save"), tr("Cancel")};
    // The answer is the button's place in the list: 0 saves, 1 closes without saving, and anything
    // else keeps the window open.
    const AlertAnswer answer = Prompter::current().ask(this, alert);
    if (answer.button == 1) {
        // What was kept for recovery is given up together with the changes the user has turned
        // down.
        m_recovery->discard();
        return true;
    }
    if (answer.button != 0)
        return false;
    return saveDocument();
}

// For a caller that has already settled the question of unsaved changes. closeEvent() uses the
// flag up, so it holds for one close only.
void DocumentWindow::closeWithoutAsking()
{
    m_closeConfirmed = true;
    close();
}

void DocumentWindow::closeEvent(QCloseEvent *event)
{
    // A window already closed can be sent another close event. It is accepted without a second
    // question, and closed() is not emitted again.
    if (m_closed) {
        event->accept();
        return;
    }
    // The flag is tested first, so confirmClose() and its question are skipped when the close is
    // already confirmed.
    if (!m_closeConfirmed && !confirmClose()) {
        event->ignore();
        return;
    }
    m_closeConfirmed = false;
    m_closed = true;
    m_findings->cancelLinkCheck();
    event->accept();
    // Comes last: a listener may act on the window, and nothing here touches it afterwards.
    emit closed();
}

void DocumentWindow::offerGuidedSetup()
{
    if (Preferences::suppressGuidedSetup())
        return;
    Alert alert;
    alert.style = Alert::Style::Informational;
    alert.text = tr("Would you like to run through the New Source Guided Setup?");
    alert.informativeText =
        tr("The Guided Setup is a step-by-step helper that walks you through choosing a source type, adding your "
           "first app, and entering the necessary information. Recommended for first timers as the Nimbary docs "
           "can be confusing IMO.");
    alert.buttons = {tr("Start Guided Setup"), tr("Not Now")};
    alert.suppressionText = tr("Don't ask again for new sources");
    alert.windowModal = true;
    // The window may be gone by the time the question is answered. The wish not to be asked again
    // is stored even then; the tour starts only if the window still exists.
    QPointer<DocumentWindow> self = this;
    const AlertAnswer answer = Prompter::current().ask(this, alert);
    if (answer.suppressed)
        Preferences::setSuppressGuidedSetup(true);
    if (answer.button == 0 && self)
        self->startGuidedTour();
}

void DocumentWindow::startGuidedTour()
{
    // Only one tour runs at a time, so starting again ends the one before.
    if (m_guidedTour)
        m_guidedTour->stop();
    QPointer<DocumentWindow> self = this;
    // The tour asks for its views by name through this function, which finds them in the window as
    // it is at that moment and gives null once the window is gone.
    auto *tour = new GuidedTourController(this, m_store.get(), [self](const QString &anchorID) -> QWidget * {
        return self ? self->anchorView(anchorID) : nullptr;
    }, this);
    // Later: the tour may finish inside one of its own handlers.
    connect(tour, &GuidedTourController::finished, tour, &QObject::deleteLater);
    m_guidedTour = tour;
    tour->start();
}

QWidget *DocumentWindow::anchorView(const QString &anchorID)
{
    return GuidedTourController::findView(this, anchorID);
}

} // namespace vantor

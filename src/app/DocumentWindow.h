#pragma once

#include "DocumentActions.h"
#include "GuidedTourController.h"
#include "ValidationIssue.h"

#include <QMainWindow>
#include <QPointer>
#include <QToolButton>
#include <QUuid>

#include <map>
#include <memory>
#include <vector>

class QAction;
class QDockWidget;
class QSplitter;
class QToolBar;

namespace vantor {

class AppSidebar;
class EditFocusWatch;
class DocumentRecovery;
class FieldHelp;
class FindingsPanel;
class JsonPreview;
class MessageBar;
class ModeEditorPane;
class OutsideChanges;
class SegmentedControl;
class SourceStore;

// One document window: the app list, the form editor and the JSON preview
// side by side, a toolbar with the type switch and the document commands, and
// the title with the unsaved-changes mark. Each command is one action, which
// the toolbar's buttons and the menu bar show. It owns its store for its whole
// life and asks before a close would lose changes.
class DocumentWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit DocumentWindow(std::unique_ptr<SourceStore> store, QWidget *parent = nullptr);
    ~DocumentWindow() override;

    SourceStore &store() const { return *m_store; }

    // While its file is still being read: the panes give way to "Opening
    // “NAME”…" over a progress bar, the toolbar is hidden and every command
    // of the document is off, so that nothing acts on the document before it is
    // there. endOpening, once the store holds the file, makes it the normal
    // window.
    void beginOpening(const QString &name);
    void endOpening();
    bool isOpening() const { return m_opening != nullptr; }
    QWidget *openingPanel() const { return m_opening; }

    // Asks, as a sheet, whether to start the guided setup; for new sources.
    void offerGuidedSetup();
    void startGuidedTour();
    // The view a guide step points at, by its anchor identifier.
    QWidget *anchorView(const QString &anchorID);

    // Ends the editing of the focused field, so that what was typed reaches
    // the store. Every command that reads or ends the document calls it
    // first.
    void commitEditing();
    // Where file panels of this window start: the document's folder, else
    // the folder a panel last chose in.
    QString panelFolder() const;

    // Edit ▸ Undo and Redo of the document's history ("Undo Change Name"),
    // with the standard keys. What was typed into the focused field and not
    // committed yet becomes a step first, so Undo takes it back and Redo
    // brings it again; a field that merely has the focus makes no step.
    // Undo is enabled while there is typing to take back, Redo not, as
    // committing the typing would end the redo.
    QAction *undoAction() const { return m_undoAction; }
    QAction *redoAction() const { return m_redoAction; }
    void undo();
    void redo();
    // The unsaved-changes question, when there are unsaved changes. True when
    // the window may close (saved, or the user chose not to save).
    bool confirmClose();
    // Closes without asking again, e.g. once quitting has asked.
    void closeWithoutAsking();

    // What keeps the unsaved changes for recovery after a crash.
    DocumentRecovery *recovery() const { return m_recovery; }

    // The action of a command; the menus add these.
    QAction *action(DocumentCommand command) const;

    JsonPreview *preview() const { return m_preview; }
    ModeEditorPane *modeEditorPane() const { return m_modeEditorPane; }
    AppSidebar *sidebar() const { return m_sidebar; }
    QSplitter *splitter() const { return m_splitter; }
    // The bar above the panes that tells of changes made by other programs.
    MessageBar *messageBar() const { return m_messageBar; }
    SegmentedControl *modeSwitch() const { return m_segmented; }
    QToolButton *helpButton() const { return m_helpButton; }
    QToolButton *validateButton() const { return m_validateButton; }
    QToolButton *exportButton() const { return m_exportButton; }
    QToolButton *saveButton() const { return m_saveButton; }
    // Each deletes itself (later) once it has finished or been dismissed.
    GuidedTourController *guidedTour() const { return m_guidedTour; }
    FieldHelp *fieldHelp() const { return m_fieldHelp; }
    QDockWidget *findingsDock() const { return m_findingsDock; }
    FindingsPanel *findingsPanel() const { return m_findings; }
    // Shows and hides the Findings dock ("Show Findings", Ctrl+Shift+M).
    QAction *showFindingsAction() const;
    // Puts the focus in the sidebar's filter field ("Filter Apps", Ctrl+F),
    // wherever in the window it was.
    QAction *filterAppsAction() const { return action(DocumentCommand::FilterApps); }
    // The window's focused widget, for the Edit menu's text commands.
    EditFocusWatch *editFocus() const { return m_editFocus; }

signals:
    // Once, after the window has closed.
    void closed();

public slots:
    void validate();
    // Shows the Findings and checks the source's links there; closing the
    // window cancels the check.
    void checkLinks();
    void exportJson();
    // Both return whether a file was written.
    bool saveDocument();
    bool saveDocumentAs();
    // Selects the app a finding belongs to (the source for source-level
    // ones), shows its form scrolled to the field and focuses that field.
    void goToFinding(const QUuid &appID, int versionIndex, vantor::FindingField field);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void updateTitle();
    void syncSegment();
    void onModeSelected(int segment);
    void rememberPlace();
    void restorePlace();

private:
    // The title for a document named `name`.
    void showTitle(QString name);
    void makeActions();
    void buildToolbar();
    void buildFindingsDock();
    void buildHistoryActions();
    void updateHistoryActions();
    // Whether Undo (or Redo) takes back typing in the focused field itself
    // rather than a step of the document, as the keys there do.
    bool fieldUndoesItself(bool redo);
    void styleToolbarButtons();
    void placeOnWidestScreen();
    // Tells in the message bar that unsaved changes are not kept for
    // recovery, and takes it back once they are.
    void showRecoveryFailure();

    std::unique_ptr<SourceStore> m_store;
    QSplitter *m_splitter = nullptr;
    QToolBar *m_toolbar = nullptr;
    QWidget *m_opening = nullptr;
    // The commands that were on before opening, and are again after.
    std::vector<QAction *> m_offWhileOpening;
    MessageBar *m_messageBar = nullptr;
    OutsideChanges *m_outside = nullptr;
    DocumentRecovery *m_recovery = nullptr;
    QString m_recoveryNotice; // as the message bar shows it; empty when it does not
    // Where the form and the preview were scrolled to before the file was
    // read again.
    int m_formScroll = 0;
    qsizetype m_previewLine = 0;
    AppSidebar *m_sidebar = nullptr;
    ModeEditorPane *m_modeEditorPane = nullptr;
    JsonPreview *m_preview = nullptr;
    QDockWidget *m_findingsDock = nullptr;
    FindingsPanel *m_findings = nullptr;
    bool m_findingsDockSized = false;
    SegmentedControl *m_segmented = nullptr;
    std::map<DocumentCommand, QAction *> m_actions;
    QPointer<QToolButton> m_helpButton;
    QPointer<QToolButton> m_validateButton;
    QPointer<QToolButton> m_exportButton;
    QPointer<QToolButton> m_saveButton;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    EditFocusWatch *m_editFocus = nullptr;
    QPointer<GuidedTourController> m_guidedTour;
    FieldHelp *m_fieldHelp = nullptr;
    bool m_closeConfirmed = false;
    bool m_closed = false;
};

} // namespace vantor

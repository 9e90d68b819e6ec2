#pragma once

#include "ADPDownloadFlow.h"
#include "ModeEditor.h"
#include "CalloutTooltipController.h"

#include <QPointer>

#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vantor {

class ADPStatusCardView;
class Spinner;

// The editor of Tesk sources, whose apps the marketplace distributes as
// Alternative Distribution Packages. On top of the base forms: the app's
// Marketplace ID and the ADP check, download and pre-fill; the source's
// federation and the developer registration with its security token; and
// the versions table's manifest.json import.
class TeskModeEditor final : public ModeEditor {
    Q_OBJECT
public:
    explicit TeskModeEditor(SourceStore &store, QWidget *parent = nullptr);

    ADPDownloadFlow &adpFlow() { return *m_adp; }
    // A status check or download is running.
    bool adpBusy() const { return m_adp->isBusy(); }
    const std::optional<QString> &pendingToken() const { return m_pendingToken; }
    // The open help beside the token, if any.
    CalloutTooltipController *tokenCallout() const { return m_tokenCallout; }

    // The actions of the form's buttons.
    void checkAndDownloadADP();
    void registerDeveloper();
    void federate();
    void copyToken();
    void showTokenHelp();
    void importManifest(const QString &path);

protected:
    void configureVersionsTable(VersionsTableView *table) override;
    void addModeAppRows(QWidget *stack, const StoreApp &app) override;
    void addModeSourceSections() override;
    bool modeRowsShowAgain() const override;

private:
    void adpFieldChanged(QLineEdit *field);
    void showADPState(ADPDownloadFlow::State state);
    void showProgress(double fraction);
    void showStatus(const ADPStatus &status);
    void refreshTokenArea();
    void dismissTokenCallout();
    QString tokenHelpBody() const;

    ADPDownloadFlow *m_adp;
    QPointer<QLineEdit> m_adpField;
    QPointer<QPushButton> m_adpCheckButton;
    QPointer<Spinner> m_adpSpinner;
    QPointer<QLabel> m_adpActivityLabel;
    QPointer<QWidget> m_adpDownloadRow; // the progress bar and its Cancel
    QPointer<QProgressBar> m_adpProgressBar;
    QPointer<ADPStatusCardView> m_adpStatusCard;
    bool m_adpStatusShown = false;

    std::optional<QString> m_pendingToken;
    QPointer<QLabel> m_tokenStatusLabel;
    QPointer<QWidget> m_tokenContainerView;
    QPointer<QWidget> m_tokenRowView;
    QPointer<QPushButton> m_copyTokenButton;
    QPointer<CalloutTooltipController> m_tokenCallout;
};

} // namespace vantor

#pragma once

#include "ValidationIssue.h"

#include <QTimer>
#include <QUuid>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTreeView;

namespace vantor {

class FindingsModel;
class LinkCheck;
class SourceStore;

// What the Findings dock of a document window shows: the count as Validate
// words it, then every finding of the document as it is now, or "No issues
// found". Activating a finding (double-click, Return) asks to go to it.
// Below the count, once links have been checked: the check's progress and
// its Cancel while it runs, and what it found when it is over.
class FindingsPanel : public QWidget {
    Q_OBJECT

public:
    // An unwatched panel computes no findings until its model is watched
    // (FindingsModel::setWatched), as when it opens hidden.
    explicit FindingsPanel(SourceStore &store, QWidget *parent = nullptr, bool watched = true);

    FindingsModel *model() const { return m_model; }
    QTreeView *list() const { return m_list; }
    QLabel *summaryLabel() const { return m_summary; }
    LinkCheck *linkCheck() const { return m_linkCheck; }
    QLabel *linkStatusLabel() const { return m_linkStatus; }
    QProgressBar *linkProgressBar() const { return m_linkProgress; }
    QPushButton *cancelLinkCheckButton() const { return m_cancelLinkCheck; }

    // Starts checking the document's links, or again from the start.
    void checkLinks();
    void cancelLinkCheck();

signals:
    // A finding was activated: its app (null for the source), its version
    // (-1 for none) and the field that mends it.
    void findingActivated(const QUuid &appID, int versionIndex, vantor::FindingField field);

private:
    void updateSummary();
    void updateLinkStatus();
    void activate(const QModelIndex &index);

    FindingsModel *m_model;
    QLabel *m_summary;
    QStackedWidget *m_stack;
    QTreeView *m_list;
    QLabel *m_empty;
    LinkCheck *m_linkCheck;
    QWidget *m_linkBar;
    QLabel *m_linkStatus;
    QProgressBar *m_linkProgress;
    QPushButton *m_cancelLinkCheck;
    QTimer m_linkProgressTimer;
};

} // namespace vantor

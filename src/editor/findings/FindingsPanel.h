#pragma once

#include "ValidationIssue.h"

#include <QUuid>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QTreeView;

namespace vantor {

class FindingsModel;
class SourceStore;

// What the Findings dock of a document window shows: the count as Validate
// words it, then every finding of the document as it is now, or "No issues
// found". Activating a finding (double-click, Return) asks to go to it.
class FindingsPanel : public QWidget {
    Q_OBJECT

public:
    explicit FindingsPanel(SourceStore &store, QWidget *parent = nullptr);

    FindingsModel *model() const { return m_model; }
    QTreeView *list() const { return m_list; }
    QLabel *summaryLabel() const { return m_summary; }

signals:
    // A finding was activated: its app (null for the source), its version
    // (-1 for none) and the field that mends it.
    void findingActivated(const QUuid &appID, int versionIndex, vantor::FindingField field);

private:
    void updateSummary();
    void activate(const QModelIndex &index);

    FindingsModel *m_model;
    QLabel *m_summary;
    QStackedWidget *m_stack;
    QTreeView *m_list;
    QLabel *m_empty;
};

} // namespace vantor

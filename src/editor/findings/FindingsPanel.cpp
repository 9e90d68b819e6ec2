#include "FindingsPanel.h"

#include "FindingsModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace vantor {

FindingsPanel::FindingsPanel(SourceStore &store, QWidget *parent)
    : QWidget(parent), m_model(new FindingsModel(&store, this)), m_summary(new QLabel(this)),
      m_stack(new QStackedWidget(this)), m_list(new QTreeView(m_stack)), m_empty(new QLabel(tr("No issues found"), m_stack))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    m_summary->setTextFormat(Qt::PlainText);
    layout->addWidget(m_summary);

    m_list->setModel(m_model);
    m_list->setAccessibleName(tr("Findings"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(FindingsModel::MessageColumn, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(FindingsModel::AppColumn, QHeaderView::Interactive);
    m_list->header()->resizeSection(FindingsModel::AppColumn, 160);
    connect(m_list, &QTreeView::activated, this, &FindingsPanel::activate);

    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setEnabled(false);
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_empty);
    layout->addWidget(m_stack, 1);

    connect(m_model, &FindingsModel::findingsChanged, this, &FindingsPanel::updateSummary);
    updateSummary();
}

void FindingsPanel::updateSummary()
{
    const bool empty = m_model->rowCount() == 0;
    m_summary->setVisible(!empty);
    m_summary->setText(empty ? QString() : m_model->summary());
    m_stack->setCurrentWidget(empty ? static_cast<QWidget *>(m_empty) : m_list);
}

void FindingsPanel::activate(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QModelIndex row = index.siblingAtColumn(FindingsModel::MessageColumn);
    emit findingActivated(row.data(FindingsModel::AppIDRole).toUuid(), row.data(FindingsModel::VersionIndexRole).toInt(),
                          static_cast<FindingField>(row.data(FindingsModel::FieldRole).toInt()));
}

} // namespace vantor

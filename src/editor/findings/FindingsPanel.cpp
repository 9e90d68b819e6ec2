/*
 * Builds the widget that shows a document's findings and keeps its count, list and link bar in
 * step with the model and the link check it creates. Changes come in as signals: findingsChanged
 * leads to updateSummary, while the started, progress and finished signals of the check lead to
 * updateLinkStatus, which reads the check's state afresh each time. Requests go the other way,
 * through checkLinks and cancelLinkCheck, and an activated row leaves the panel as
 * findingActivated.
 */
#include "FindingsPanel.h"

#include "FindingsModel.h"
#include "LinkCheck.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace vantor {

// Members are initialized in the order the header declares them, which matters here: the model
// must exist before the link check that takes a reference to it, and the stack and the link bar
// before the widgets parented to them.
FindingsPanel::FindingsPanel(SourceStore &store, QWidget *parent, bool watched)
    : QWidget(parent), m_model(new FindingsModel(&store, this, watched)), m_summary(new QLabel(this)),
      m_stack(new QStackedWidget(this)), m_list(new QTreeView(m_stack)), m_empty(new QLabel(tr("No issues found"), m_stack)),
      m_linkCheck(new LinkCheck(store, *m_model, this)), m_linkBar(new QWidget(this)), m_linkStatus(new QLabel(m_linkBar)),
      m_linkProgress(new QProgressBar(m_linkBar)), m_cancelLinkCheck(new QPushButton(tr("Cancel"), m_linkBar))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    m_summary->setTextFormat(Qt::PlainText);
    layout->addWidget(m_summary);

    auto *linkRow = new QHBoxLayout(m_linkBar);
    linkRow->setContentsMargins(0, 0, 0, 0);
    m_linkStatus->setTextFormat(Qt::PlainText);
    linkRow->addWidget(m_linkStatus);
    m_linkProgress->setAccessibleName(tr("Link check progress"));
    m_linkProgress->setTextVisible(true);
    m_linkProgress->setFormat(tr("%v of %m"));
    linkRow->addWidget(m_linkProgress, 1);
    m_cancelLinkCheck->setAccessibleName(tr("Cancel link check"));
    linkRow->addWidget(m_cancelLinkCheck);
    // Hidden until the first updateLinkStatus shows it; after that it stays, so the last result
    // remains readable.
    m_linkBar->hide();
    layout->addWidget(m_linkBar);
    connect(m_cancelLinkCheck, &QPushButton::clicked, this, &FindingsPanel::cancelLinkCheck);
    connect(m_linkCheck, &LinkCheck::started, this, &FindingsPanel::updateLinkStatus);
    // Answers can come by the thousand a second: the bar follows a few times a second.
    m_linkProgressTimer.setSingleShot(true);
    m_linkProgressTimer.setInterval(100);
    connect(&m_linkProgressTimer, &QTimer::timeout, this, &FindingsPanel::updateLinkStatus);
    // A running timer is left alone. Restarting it at each signal would push the update back for
    // as long as answers keep coming; this way signals at 0, 30 and 90 ms give one update at about
    // 100 ms.
    connect(m_linkCheck, &LinkCheck::progress, this, [this] {
        if (!m_linkProgressTimer.isActive())
            m_linkProgressTimer.start();
    });
    connect(m_linkCheck, &LinkCheck::finished, this, &FindingsPanel::updateLinkStatus);

    // The model must be set before the calls below that address single columns, since the header
    // has no sections without it.
    m_list->setModel(m_model);
    m_list->setAccessibleName(tr("Findings"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setTextElideMode(Qt::ElideRight);
    // With the last section not stretched, the app column keeps its own width and the message
    // column takes what is left.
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
    // Called once by hand, so that the label and the visible page fit the model before its first
    // signal.
    updateSummary();
}

void FindingsPanel::updateSummary()
{
    const bool empty = m_model->rowCount() == 0;
    m_summary->setVisible(!empty);
    m_summary->setText(empty ? QString() : m_model->summary());
    // The cast gives both branches one type; a label pointer and a tree view pointer have no
    // common type the conditional could pick.
    m_stack->setCurrentWidget(empty ? static_cast<QWidget *>(m_empty) : m_list);
}

void FindingsPanel::checkLinks()
{
    m_linkCheck->start();
}

void FindingsPanel::cancelLinkCheck()
{
    m_linkCheck->cancel();
}

void FindingsPanel::updateLinkStatus()
{
    // Drops a waiting tick, as this call already shows the newest state, for example when the
    // check finishes shortly after a progress signal.
    m_linkProgressTimer.stop();
    m_linkBar->show();
    const bool running = m_linkCheck->isRunning();
    m_linkProgress->setVisible(running);
    m_cancelLinkCheck->setVisible(running);
    if (running) {
        m_linkStatus->setText(tr("Checking links…"));
        // A range of 0 to 0 would turn the bar into a busy indicator, so a check without addresses
        // gets 0 to 1. The range comes before the value because the bar ignores a value outside
        // its range.
        m_linkProgress->setRange(0, std::max(1, m_linkCheck->addressesTotal()));
        m_linkProgress->setValue(m_linkCheck->addressesDone());
    } else if (m_linkCheck->wasCancelled()) {
        m_linkStatus->setText(tr("Link check cancelled: %1").arg(m_linkCheck->summary()));
    } else {
        m_linkStatus->setText(m_linkCheck->summary());
    }
}

void FindingsPanel::activate(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // Either column can be activated; the roles are read from the message column's cell of the
    // same row.
    const QModelIndex row = index.siblingAtColumn(FindingsModel::MessageColumn);
    emit findingActivated(row.data(FindingsModel::AppIDRole).toUuid(), row.data(FindingsModel::VersionIndexRole).toInt(),
                          static_cast<FindingField>(row.data(FindingsModel::FieldRole).toInt()));
}

} // namespace vantor

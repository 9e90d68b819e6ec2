/*
 * Shows the source and its apps as a filtered list with buttons to add and delete, and keeps the
 * list, the store's selection and the app filter in step. Two kinds of row number are in use: rows
 * of the app list, with the source at 0 and app i at i + 1, and rows as shown once the filter has
 * hidden some; the filter model maps between them. A click travels from the list through
 * selectClickedRow to the store, and a change in the store comes back through selectRow. Drags
 * within the list end in acceptDrop, which moves the app in the store.
 */
#include "AppSidebar.h"

#include "AppAccent.h"
#include "AppFilter.h"
#include "AppFilterModel.h"
#include "AppGridView.h"
#include "AppListModel.h"
#include "DecimalText.h"
#include "IconRequests.h"
#include "Prompter.h"
#include "QtText.h"
#include "AppSidebarDelegate.h"
#include "SourceStore.h"
#include "SymbolIcon.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

// The list itself: drags carry an app's index, and drops are judged by the
// sidebar, between rows only. While the sidebar does not allow reordering,
// moving the pressed pointer neither drags nor selects.
class AppSidebar::List : public QListView {
public:
    explicit List(AppSidebar *sidebar) : QListView(sidebar), m_sidebar(sidebar)
    {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(false); // drawn here, between rows
        setDragDropMode(QAbstractItemView::DragDrop);
        setDefaultDropAction(Qt::MoveAction);
    }

    // Where a drop at `pos` would go: above which row, or onto one.
    std::pair<int, bool> dropTarget(const QPoint &pos) const
    {
        const QModelIndex index = indexAt(pos);
        // Empty space counts as the place after the last row, so the row returned can equal the
        // row count.
        if (!index.isValid())
            return {model()->rowCount(), false};
        const QRect rect = visualRect(index);
        // The outer quarters of a row stand for the gaps beside it, the middle for the row itself.
        // A row 28 pixels high with its top at 100 has a quarter of 7 and its bottom at 127: y
        // from 100 to 106 is above it, 121 to 127 is below it, and 107 to 120 is on it, which
        // canDrop refuses. The minimum of 1 keeps the gaps reachable in very low rows.
        const int quarter = std::max(1, rect.height() / 4);
        if (pos.y() < rect.top() + quarter)
            return {index.row(), false};
        if (pos.y() > rect.bottom() - quarter)
            return {index.row() + 1, false};
        return {index.row(), true};
    }

protected:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) override
    {
        // A row's size does not follow what it shows (the name is elided to
        // the row's width), so a changed row is painted again without the
        // whole list being laid out and painted anew, as a list view would.
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (event->buttons() != Qt::NoButton && !m_sidebar->isReorderingAllowed()) {
            event->accept();
            return;
        }
        QListView::mouseMoveEvent(event);
    }

    void startDrag(Qt::DropActions) override
    {
        const QModelIndex index = currentIndex();
        // No drag starts where dragData gives null: on the source's row, and while the list is
        // filtered.
        QMimeData *data = index.isValid() ? m_sidebar->dragData(index.row()) : nullptr;
        if (!data)
            return;
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        // This returns only when the drag is over, so dropEvent has already moved the app in the
        // store. The result is ignored on purpose: the item view's own startDrag would go on to
        // remove the dragged rows after a move.
        drag->exec(Qt::MoveAction);
        m_dropRow = -1;
        viewport()->update();
    }

    void dragEnterEvent(QDragEnterEvent *event) override
    {
        // The enter event must be accepted for move events to follow, so only the drag's origin
        // and format are checked here; dragMoveEvent judges the position.
        if (event->source() == this && event->mimeData()->hasFormat(AppGridView::appRowMimeType()))
            event->acceptProposedAction();
        else
            event->ignore();
    }

    void dragMoveEvent(QDragMoveEvent *event) override
    {
        const auto [row, onRow] = dropTarget(event->position().toPoint());
        const bool allowed = m_sidebar->canDrop(event->source(), row, onRow);
        setDropRow(allowed ? row : -1);
        if (allowed) {
            event->setDropAction(Qt::MoveAction);
            event->accept();
        } else {
            event->ignore();
        }
    }

    void dragLeaveEvent(QDragLeaveEvent *) override { setDropRow(-1); }

    void dropEvent(QDropEvent *event) override
    {
        const auto [row, onRow] = dropTarget(event->position().toPoint());
        // The line goes away first, whether or not the drop is then taken.
        setDropRow(-1);
        // The target is judged again for the final position. acceptDrop changes the store, so it
        // must stay behind canDrop in this condition.
        if (m_sidebar->canDrop(event->source(), row, onRow) && m_sidebar->acceptDrop(*event->mimeData(), row)) {
            event->setDropAction(Qt::MoveAction);
            event->accept();
        } else {
            event->ignore();
        }
    }

    void paintEvent(QPaintEvent *event) override
    {
        // The rows are painted first so that the drop line lies over them.
        QListView::paintEvent(event);
        if (m_dropRow < 0)
            return;
        const int rows = model()->rowCount();
        const QRect rect = m_dropRow < rows ? visualRect(model()->index(m_dropRow, 0))
                                            : visualRect(model()->index(rows - 1, 0)).translated(0, 0);
        // A drop after the last row has no row of its own to draw above: with 5 rows, drop row 5
        // puts the line just below row 4.
        const int y = m_dropRow < rows ? rect.top() : rect.bottom() + 1;
        QPainter painter(viewport());
        painter.setPen(QPen(AppAccent::color(), 2));
        painter.drawLine(rect.left() + AppSidebarDelegate::appIndent, y, rect.right() - 4, y);
    }

private:
    void setDropRow(int row)
    {
        // Move events come in quick succession while dragging; the list is repainted only when the
        // target changes.
        if (row == m_dropRow)
            return;
        m_dropRow = row;
        viewport()->update();
    }

    AppSidebar *m_sidebar;
    // The row above which the drop line is drawn; the row count means below the last row, and -1
    // means no line.
    int m_dropRow = -1;
};

AppSidebar::AppSidebar(SourceStore &store, QWidget *parent)
    : QWidget(parent), m_store(store), m_model(new AppListModel(&store, this)),
      m_filterModel(new AppFilterModel(m_model, AppFilter::of(store), this)), m_filterField(new QLineEdit(this)),
      m_list(new List(this)),
      m_add(new QToolButton(this)), m_remove(new QToolButton(this)),
      m_icons(&IconRequests::of(store))
{
    m_filterField->setPlaceholderText(tr("Filter Apps"));
    m_filterField->setAccessibleName(tr("Filter Apps"));
    m_filterField->setClearButtonEnabled(true);
    m_filterField->setObjectName(QStringLiteral("sidebar.filter"));
    m_filterField->installEventFilter(this);

    // Rows that the filter hides leave the list; a list that keeps one row
    // selected then selects a neighbour, which must not become the store's
    // selection. Connected before the list's own handlers.
    connect(m_filterModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { ++m_rowsLeaving; });
    // The count is above zero from before the list hears of the leaving rows until they are gone,
    // and selectClickedRow ignores selection changes during that time.
    connect(m_filterModel, &QAbstractItemModel::rowsRemoved, this, [this] { --m_rowsLeaving; });
    m_list->setModel(m_filterModel);
    m_list->setItemDelegate(new AppSidebarDelegate(this));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setAccessibleName(tr("Items"));
    m_list->setObjectName(QStringLiteral("sidebar"));

    const QColor symbolColor = palette().color(QPalette::ButtonText);
    for (auto [button, symbol, name] : {std::tuple{m_add, "plus", tr("plus")}, std::tuple{m_remove, "minus", tr("minus")}}) {
        button->setIcon(SymbolIcon::icon(QString::fromLatin1(symbol), symbolColor));
        button->setAccessibleName(name);
        button->setToolTip(button == m_add ? tr("Add an app") : tr("Delete the selected app"));
        button->setAutoRaise(true);
        // A click on a button leaves the keyboard focus where it was, in the list or the filter
        // field.
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(QSize(14, 14));
    }
    m_add->setObjectName(QStringLiteral("sidebar.add"));
    m_remove->setObjectName(QStringLiteral("sidebar.remove"));
    connect(m_add, &QToolButton::clicked, this, &AppSidebar::addApp);
    connect(m_remove, &QToolButton::clicked, this, &AppSidebar::deleteSelectedApp);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 8);
    buttons->setSpacing(0);
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *filterRow = new QHBoxLayout;
    filterRow->setContentsMargins(6, 6, 6, 0);
    filterRow->addWidget(m_filterField);
    layout->addLayout(filterRow);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(&m_store, &SourceStore::sourceDidChange, this, &AppSidebar::reload);
    connect(&m_store, &SourceStore::documentDidLoad, this, &AppSidebar::documentLoaded);
    connect(&m_store, &SourceStore::selectionDidChange, this, &AppSidebar::showStoreSelection);
    // The selection model exists only since setModel above, so this connection cannot be made
    // earlier.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AppSidebar::selectClickedRow);
    // A reset replaces the selection model's rows; it is followed again.
    connect(m_filterModel, &QAbstractItemModel::modelReset, this, [this] { selectRow(m_model->rowOfSelection()); });
    AppFilter &filter = AppFilter::of(store);
    connect(m_filterField, &QLineEdit::textChanged, &filter, &AppFilter::setText);
    // After the rows have been filtered: the selected app shows again once
    // the filter lets it through.
    connect(&filter, &AppFilter::changed, this, [this, &filter] {
        // The filter can also change from outside the field, as when addApp clears it. Comparing
        // first matters while the user types: setText would move the cursor to the end of the
        // field.
        if (m_filterField->text() != filter.text())
            m_filterField->setText(filter.text());
        showStoreSelection();
    });
    m_filterField->setText(filter.text());
    connect(m_icons, &IconRequests::arrived, this, &AppSidebar::iconArrived);
    // selectClickedRow is connected by now, so selecting row 0 here also makes the source the
    // store's selection.
    selectRow(0);
    updateButtons();
}

AppSidebar::~AppSidebar() = default;

QListView *AppSidebar::listView() const
{
    return m_list;
}

void AppSidebar::updateButtons()
{
    const bool appSelected = m_store.selection().isApp();
    m_add->setEnabled(appSelected);
    m_remove->setEnabled(appSelected);
}

void AppSidebar::focusFilter()
{
    m_filterField->setFocus(Qt::ShortcutFocusReason);
    // With the old text selected, typing replaces it.
    m_filterField->selectAll();
}

void AppSidebar::revealSelection()
{
    // This is a row of the app list, so it stays valid when the filter is cleared below; the shown
    // row does not, and is looked up afresh afterwards.
    const int row = m_model->rowOfSelection();
    if (m_filterModel->rowOfAppListRow(row) < 0)
        AppFilter::of(m_store).setText(QString());
    selectRow(row);
    // selectRow does not scroll when the row is already selected, so the scrolling is done here in
    // any case.
    const QModelIndex index = m_filterModel->index(m_filterModel->rowOfAppListRow(row), 0);
    if (index.isValid())
        m_list->scrollTo(index);
}

bool AppSidebar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_filterField || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool escape = key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
    const bool down = key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier;
    if (!escape && !down)
        return QWidget::eventFilter(watched, event);
    // Qt offers a key as a ShortcutOverride first. Accepting it makes the key come back as a
    // KeyPress, and only then is the filter cleared or the focus moved.
    if (event->type() == QEvent::ShortcutOverride) {
        // Escape belongs to the field here, not to a shortcut of the window.
        event->accept();
        return true;
    }
    // Escape gives up the filter; Down goes on to the rows it shows.
    if (escape)
        m_filterField->clear();
    // Both keys end in the list. Returning true keeps the field from handling the key as well.
    m_list->setFocus(Qt::OtherFocusReason);
    return true;
}

bool AppSidebar::isReorderingAllowed() const
{
    // With apps hidden, a gap between two shown rows can stand for several places in the full
    // list, so a drop there would be ambiguous.
    return !m_filterModel->isFiltering();
}

// Takes a row of the app list, not a shown row. Selecting a row here also runs selectClickedRow,
// which passes it on to the store; clearing the selection does not reach the store, since
// selectClickedRow ignores an empty one.
void AppSidebar::selectRow(int appListRow)
{
    const QModelIndex index = m_filterModel->index(m_filterModel->rowOfAppListRow(appListRow), 0);
    if (!index.isValid()) {
        // The selected app is hidden: it stays the store's selection, and no
        // other row looks selected.
        m_list->selectionModel()->clear();
        return;
    }
    // This ends the round trip: a click sets the store's selection, the store reports it, and
    // showStoreSelection arrives here with the row already selected.
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    if (selected.size() == 1 && selected.front() == index)
        return;
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_list->scrollTo(index);
}

void AppSidebar::reload()
{
    selectRow(m_model->rowOfSelection());
    updateButtons();
}

void AppSidebar::documentLoaded()
{
    // A file read again over the document may keep an app selected.
    selectRow(m_model->rowOfSelection());
}

void AppSidebar::showStoreSelection()
{
    selectRow(m_model->rowOfSelection());
    updateButtons();
}

void AppSidebar::selectClickedRow()
{
    // Runs for every change of the list's selection, including those made by selectRow. An empty
    // selection is left alone, which is how a hidden app stays selected in the store.
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    if (selected.isEmpty() || m_rowsLeaving > 0)
        return;
    // The shown row must be mapped first: with the first three apps filtered out, shown row 1 is
    // row 4 of the app list.
    const int row = m_filterModel->appListRow(selected.front().row());
    const QUuid id = m_model->index(row, 0).data(AppListModel::AppIDRole).toUuid();
    m_store.setSelection(row == 0 || id.isNull() ? Selection::source() : Selection::app(id));
}

void AppSidebar::addApp()
{
    // A new app must not start out hidden.
    AppFilter::of(m_store).setText(QString());
    StoreApp app = StoreApp::makeNew();
    // The id is kept because the app itself is moved into the store on the next line.
    const QUuid id = app.id;
    m_store.addApp(std::move(app));
    // The store's selection follows through the list: selecting the new row runs selectClickedRow.
    // That works only for a shown row, hence the filter being cleared first.
    selectRow(m_model->rowOfApp(id));
}

void AppSidebar::deleteSelectedApp()
{
    const Selection selection = m_store.selection();
    const int index = selection.isApp() ? m_store.indexOfApp(selection.appID()) : -1;
    if (index < 0) {
        Prompter::current().beep();
        return;
    }
    // This refers into the store's own apps, so it is used only before the question is asked; the
    // source may change while the question is open.
    const std::string &name = m_store.source().apps[size_t(index)].name;
    Alert alert;
    alert.style = Alert::Style::Warning;
    alert.text = name.empty() ? tr("Delete this app?") : tr("Delete “%1”?").arg(shownText(name));
    alert.informativeText = tr("The app will be removed from the source. You can undo this with Edit ▸ Undo.");
    alert.buttons = {tr("Delete"), tr("Cancel")};
    // Buttons are numbered in the order given above: 0 is Delete, and any other answer keeps the
    // app.
    if (Prompter::current().ask(window(), alert).button != 0)
        return;
    // The question may have taken a while; the app is looked up again.
    if (!m_store.deleteApp(selection.appID()))
        return;
    m_store.setSelection(Selection::source());
    selectRow(0);
}

QMimeData *AppSidebar::dragData(int shownRow) const
{
    const int row = m_filterModel->appListRow(shownRow);
    // Row 0 is the source, which stays in place. App row 3 is carried as the text "2", its index
    // among the apps. The caller owns the data returned.
    if (row < 1 || !isReorderingAllowed())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(AppGridView::appRowMimeType(), QByteArray::number(row - 1));
    return data;
}

bool AppSidebar::canDrop(const QObject *dragSource, int row, bool onRow) const
{
    // The grid's drags use the same format, so the origin is what tells them apart. Row 0 is
    // refused because nothing may go above the source.
    return dragSource == m_list && !onRow && row >= 1 && isReorderingAllowed();
}

bool AppSidebar::acceptDrop(const QMimeData &data, int shownRow)
{
    if (!data.hasFormat(AppGridView::appRowMimeType()) || !isReorderingAllowed())
        return false;
    // Unfiltered, the rows shown are the rows of the list; past the last
    // row is after the last app.
    const int row = shownRow >= m_filterModel->rowCount() ? m_model->rowCount() : m_filterModel->appListRow(shownRow);
    const QByteArray text = data.data(AppGridView::appRowMimeType());
    const auto from = parseSignedDecimal(std::string_view(text.constData(), size_t(text.size())));
    const auto &apps = m_store.source().apps;
    if (!from || *from < 0 || *from >= int64_t(apps.size()) || row < 1)
        return false;
    // The id is taken before the move, because afterwards the index may belong to another app.
    const QUuid moved = apps[size_t(*from)].id;
    // Row 1 shows app 0, so a drop above row 3 passes index 2, and one after the last of four
    // apps, at row 5, passes 4. The index counts the apps as they stand before the move; nothing
    // is subtracted when the dragged app lies above the target.
    m_store.moveApp(int(*from), row - 1);
    m_store.setSelection(Selection::app(moved));
    selectRow(m_model->rowOfApp(moved));
    return true;
}

const QImage *AppSidebar::iconImage(const QString &urlText)
{
    return m_icons->icon(urlText);
}

void AppSidebar::iconArrived(const QString &urlText)
{
    // Only rows that still show this URL are repainted.
    const int rows = m_filterModel->rowCount();
    // Several apps may share one icon URL, so the search goes on after a match.
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = m_filterModel->index(row, 0);
        if (index.data(AppListModel::IconURLRole).toString() == urlText)
            m_list->update(index);
    }
}

} // namespace vantor

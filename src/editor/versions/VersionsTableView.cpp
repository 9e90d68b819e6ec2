/*
 * Builds the versions table with its buttons and context menu, and turns what the user does there
 * into named steps on the store. Adding, removing, cutting, pasting, sorting and dropping look up
 * the selected app, work out the rows, call the store and then refresh(), which resets the model
 * and so refits the columns. The nested Table forwards edit commands, resizes and drops to its
 * owner. Copy, cut and paste carry versions as JSON on the clipboard, while drags carry row
 * numbers. m_menuRow, the row a context menu was opened on, is shared by the clipboard methods.
 */
#include "VersionsTableView.h"

#include "AppAccent.h"
#include "DecimalText.h"
#include "EditCommands.h"
#include "EditableCellField.h"
#include "FieldStyle.h"
#include "Form.h"
#include "Prompter.h"
#include "ReorderingView.h"
#include "SourceSerializer.h"
#include "SourceStore.h"
#include "Symbols.h"
#include "VersionOrder.h"
#include "VersionsTableModel.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QResizeEvent>
#include <QStringDecoder>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vantor {

namespace {

constexpr int tableHeight = 150;

QIcon symbolIcon(Symbols::Symbol symbol, const QColor &color)
{
    // The pixmap holds device pixels, so at a ratio of 2 it is 28 by 28 and still draws as 14 by
    // 14; the symbol keeps a margin of 1 around it.
    QPixmap pixmap(QSize(14, 14) * qApp->devicePixelRatio());
    pixmap.setDevicePixelRatio(qApp->devicePixelRatio());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    Symbols::paint(painter, symbol, QRectF(1, 1, 12, 12), color);
    return QIcon(pixmap);
}

// The row numbers a drag carries, in ascending order; lines that are no
// number are skipped.
std::vector<int64_t> draggedRows(const QMimeData &data)
{
    std::vector<int64_t> rows;
    const QByteArray text = data.data(VersionsTableModel::versionRowMimeType());
    for (const QByteArray &line : text.split('\n')) {
        if (const auto row = parseSignedDecimal(std::string_view(line.constData(), size_t(line.size()))))
            rows.push_back(*row);
    }
    // dropRows() relies on this order for its range check and its binary search.
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

// The table itself: drags start and end here, and only its own rows are
// taken in.
class VersionsTableView::Table final : public ReorderingView<QTableView>, public EditTarget {
public:
    explicit Table(VersionsTableView *owner) : ReorderingView(owner), m_owner(owner) {}

    // How wide the rows in view need a column to be to show their texts.
    int textWidth(int column) const { return sizeHintForColumn(column); }

    // Edit ▸ Cut, Copy and Paste move whole versions, as the context menu
    // does; Select All selects every row.
    bool canEdit(EditCommand command) const override
    {
        if (!m_owner->hasSelectedApp())
            return false;
        switch (command) {
        case EditCommand::Cut:
        case EditCommand::Copy: return !m_owner->selectedRows().empty();
        case EditCommand::Paste: return VersionsTableView::clipboardHasVersions();
        case EditCommand::SelectAll: return model()->rowCount() > 0;
        default: return false;
        }
    }

    void edit(EditCommand command) override
    {
        switch (command) {
        case EditCommand::Cut: m_owner->cutVersions(); break;
        case EditCommand::Copy: m_owner->copyVersions(); break;
        case EditCommand::Paste: m_owner->pasteVersions(); break;
        case EditCommand::SelectAll: selectAll(); break;
        default: break;
        }
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The base handles the event first, so the columns are fitted to the table's new layout.
        ReorderingView::resizeEvent(event);
        m_owner->fitColumns();
    }

    void startDrag(Qt::DropActions) override
    {
        const std::vector<int> rows = m_owner->selectedRows();
        if (rows.empty())
            return;
        // The table is the drag's source, which dropRows() later checks before it accepts the
        // drop.
        auto *drag = new QDrag(this);
        drag->setMimeData(m_owner->dragData(rows));
        QRect shown;
        // The first and last cells of a row span its full width. The union also takes in rows
        // lying between the selected ones, and is then cut to the part in view.
        for (int row : rows)
            shown |= visualRect(model()->index(row, 0)).united(visualRect(model()->index(row, model()->columnCount() - 1)));
        shown &= viewport()->rect();
        if (!shown.isEmpty())
            drag->setPixmap(viewport()->grab(shown));
        // A drop on this table has already reordered the rows through the store when exec()
        // returns. The result is ignored because removing the dragged rows after a move, as Qt's
        // stock startDrag() does, would delete versions.
        drag->exec(Qt::MoveAction, Qt::MoveAction);
    }

    bool dropAt(const QMimeData &data, const QObject *source, const QPoint &pos) override
    {
        // A drop on a row goes above it, one below a row's middle above the next.
        const QModelIndex index = indexAt(pos);
        int above = model()->rowCount();
        if (index.isValid())
            above = dropIndicatorPosition() == BelowItem ? index.row() + 1 : index.row();
        return m_owner->dropRows(data, source, above);
    }

private:
    VersionsTableView *m_owner;
};

VersionsTableView::VersionsTableView(SourceStore *store, QWidget *parent)
    : QWidget(parent), m_store(store), m_model(new VersionsTableModel(store, this)), m_table(new Table(this)),
      m_addButton(new QToolButton(this)), m_removeButton(new QToolButton(this)),
      m_importButton(new QToolButton(this)), m_importManifestButton(new QToolButton(this)), m_menu(new QMenu(this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Form::separator());
    layout->addWidget(m_table);
    layout->addWidget(Form::separator());
    layout->addSpacing(6);

    m_table->setModel(m_model);
    m_table->setAccessibleName(tr("Versions"));
    m_table->setFixedHeight(tableHeight);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setAlternatingRowColors(true);
    m_table->setShowGrid(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // All six columns fit the editor's width: the URL column takes what the
    // others leave and shortens its text in the middle.
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setTextElideMode(Qt::ElideMiddle);
    // One line per cell: a wrapped address would show only up to its first
    // slash.
    m_table->setWordWrap(false);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::SelectedClicked);
    m_table->setItemDelegate(new EditableCellDelegate(m_table));
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(FieldStyle::fieldHeight);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->horizontalHeader()->setStretchLastSection(false);
    const auto &columns = m_model->columns();
    // The stretch mode set here is also how fitColumns() recognizes the URL column.
    for (size_t i = 0; i < columns.size(); ++i) {
        m_table->setColumnWidth(int(i), int(columns[i].width));
        if (columns[i].id == QLatin1String("downloadURL"))
            m_table->horizontalHeader()->setSectionResizeMode(int(i), QHeaderView::Stretch);
    }
    // Connected after setModel(), whose own connections to the view and header thus run first on a
    // reset, before the columns are measured.
    connect(m_model, &QAbstractItemModel::modelReset, this, &VersionsTableView::fitColumns);
    m_table->setDragEnabled(true);
    m_table->setAcceptDrops(true);
    m_table->setDragDropMode(QAbstractItemView::DragDrop);
    m_table->setDragDropOverwriteMode(false);
    m_table->setDropIndicatorShown(true);
    m_table->setDefaultDropAction(Qt::MoveAction);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    m_addButton->setAccessibleName(tr("Add Version"));
    m_addButton->setToolTip(tr("Add Version"));
    m_removeButton->setAccessibleName(tr("Remove Selected Versions"));
    m_removeButton->setToolTip(tr("Remove Selected Versions"));
    for (QToolButton *segment : {m_addButton, m_removeButton}) {
        segment->setAutoRaise(true);
        segment->setFixedSize(26, FieldStyle::fieldHeight);
        buttons->addWidget(segment);
    }
    buttons->addSpacing(8);
    m_importButton->setText(tr("Import .ipa…"));
    m_importManifestButton->setText(tr("Import manifest.json…"));
    // Both stay hidden until setImports() says which of them to show.
    for (QToolButton *button : {m_importButton, m_importManifestButton}) {
        button->setAccessibleName(button->text());
        button->setAutoRaise(true);
        button->setFont(FieldStyle::font(12));
        AppAccent::tint(button, false);
        button->hide();
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    updateSymbols();

    connect(m_addButton, &QToolButton::clicked, this, [this] { addRemove(0); });
    connect(m_removeButton, &QToolButton::clicked, this, [this] { addRemove(1); });
    connect(m_importButton, &QToolButton::clicked, this, &VersionsTableView::importIPA);
    connect(m_importManifestButton, &QToolButton::clicked, this, &VersionsTableView::importManifest);

    m_copyAction = m_menu->addAction(tr("Copy"), this, [this] { copyVersions(); });
    m_cutAction = m_menu->addAction(tr("Cut"), this, &VersionsTableView::cutVersions);
    m_pasteAction = m_menu->addAction(tr("Paste"), this, &VersionsTableView::pasteVersions);
    m_menu->addSeparator();
    m_sortAction = m_menu->addAction(tr("Sort by Version (Newest First)"), this, &VersionsTableView::sortByVersion);
    // The clicked row is forgotten once the chosen item has run (it runs
    // after the menu hides).
    connect(m_menu, &QMenu::aboutToHide, this, [this] {
        QTimer::singleShot(0, this, [this] { m_menuRow = -1; });
    });
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_table, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // Below the rows indexAt() is invalid and its row is -1, meaning no clicked row. The menu
        // is prepared before it pops up so that its items show the right state.
        prepareContextMenu(m_table->indexAt(pos).row());
        m_menu->popup(m_table->viewport()->mapToGlobal(pos));
    });
}

VersionsTableView::~VersionsTableView() = default;

QTableView *VersionsTableView::tableView() const
{
    return m_table;
}

void VersionsTableView::setImports(Imports imports)
{
    m_imports = imports;
    m_importButton->setVisible(imports.testFlag(IpaImport));
    m_importManifestButton->setVisible(imports.testFlag(ManifestImport));
}

// The columns have their own widths while the table has room for them all
// and a fair share for the URL column, which takes the rest. In a narrower
// table the others give up what their texts do not need first, and only then
// shorten them, so that an address keeps at least a fifth of the width to
// show its beginning and end.
void VersionsTableView::fitColumns()
{
    const auto &columns = m_model->columns();
    QHeaderView *header = m_table->horizontalHeader();
    // Until it is shown, a table has no width of its own to share.
    const int room = m_table->viewport()->width();
    if (!m_table->isVisible() || room <= 0)
        return;
    std::vector<int> ideal, need;
    int idealSum = 0, needSum = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        // The 0 entries keep the indexes in step with the columns and mark the stretched one,
        // which the loop below leaves to the header.
        if (header->sectionResizeMode(int(i)) == QHeaderView::Stretch) {
            ideal.push_back(0);
            need.push_back(0);
            continue;
        }
        const int wanted = int(columns[i].width);
        // The need counts the header as well as the cells in view; the cap two lines down keeps
        // needSum from exceeding idealSum.
        const int text = std::max(header->sectionSizeHint(int(i)), m_table->textWidth(int(i)));
        ideal.push_back(wanted);
        need.push_back(std::min(wanted, text));
        idealSum += wanted;
        needSum += need.back();
    }
    // A fifth goes to the URL column. The other five prefer 70 + 55 + 160 + 80 + 70 = 435, so from
    // a room of 543 up, where left is 543 - 108 = 435, they keep their own widths.
    const int left = room - room / 5;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (ideal[i] == 0)
            continue;
        int width = ideal[i];
        // Between the two sums, the space beyond the needs is shared by what a column could give
        // up: with left 400 and sums 435 and 335, a column preferring 160 and needing 120 gets 120
        // + 40 * 65 / 100 = 146. If even the needs do not fit, they shrink in proportion: a need
        // of 70 out of 420, with left 300, gets 50. The checks on the sums also keep both divisors
        // above zero.
        if (idealSum > left && idealSum > needSum && needSum <= left)
            width = need[i] + (ideal[i] - need[i]) * (left - needSum) / (idealSum - needSum);
        else if (needSum > left)
            width = std::max(1, need[i] * left / needSum);
        header->resizeSection(int(i), width);
    }
}

void VersionsTableView::refresh()
{
    // The model announces no row changes on its own when the store changes, so the methods here
    // call this after an edit. The reset also clears the selection.
    m_model->reload();
}

bool VersionsTableView::hasSelectedApp() const
{
    return m_store && m_store->selectedApp();
}

std::vector<int> VersionsTableView::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // The selection model need not list rows from top to bottom; sorted, copied versions keep the
    // order shown.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void VersionsTableView::addRemove(int segment)
{
    if (!hasSelectedApp())
        return;
    if (segment == 0) {
        m_store->insertVersions(tr("Add Version"), m_store->selectedApp()->id, 0, {AppVersion::makeDefault()});
        refresh();
    } else if (segment == 1) {
        const std::vector<int> rows = selectedRows();
        if (rows.empty())
            return;
        removeRows(rows, rows.size() == 1 ? tr("Delete Version") : tr("Delete Versions"));
        refresh();
    }
}

// Leaves the refresh to its callers. Negative rows are dropped, because converted to size_t they
// would become huge indexes.
void VersionsTableView::removeRows(const std::vector<int> &rows, const QString &stepName)
{
    const StoreApp *app = m_store ? m_store->selectedApp() : nullptr;
    if (!app)
        return;
    std::vector<size_t> removed;
    for (int row : rows)
        if (row >= 0) removed.push_back(size_t(row));
    // Several rows are one step.
    m_store->removeVersions(stepName, app->id, std::move(removed));
}

// A clicked row outside the selection is acted on alone. With rows 1 and 2 selected, a menu opened
// on row 4 gives just 4, while one opened on row 1 gives both 1 and 2.
std::vector<int> VersionsTableView::rowsActedOn() const
{
    std::vector<int> selected = selectedRows();
    if (m_menuRow >= 0 && std::find(selected.begin(), selected.end(), m_menuRow) == selected.end())
        return {m_menuRow};
    return selected;
}

// Returns false, with the clipboard left as it was, when no app is selected or no row applies;
// cutVersions() depends on that before it removes anything.
bool VersionsTableView::copyVersions()
{
    const StoreApp *app = m_store ? m_store->selectedApp() : nullptr;
    if (!app)
        return false;
    std::vector<AppVersion> versions;
    for (int row : rowsActedOn()) {
        if (row >= 0 && size_t(row) < app->versions.size())
            versions.push_back(app->versions[size_t(row)]);
    }
    if (versions.empty())
        return false;
    const std::string json = SourceSerializer::encodeVersions(versions);
    const QByteArray bytes(json.data(), qsizetype(json.size()));
    auto *data = new QMimeData;
    data->setData(VersionsTableModel::versionsMimeType(), bytes);
    // The JSON is offered as plain text too, but just when it decodes without error; the versions
    // type keeps the exact bytes either way.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        data->setText(text);
    QApplication::clipboard()->setMimeData(data);
    return true;
}

void VersionsTableView::cutVersions()
{
    const std::vector<int> rows = rowsActedOn();
    if (!copyVersions())
        return;
    removeRows(rows, rows.size() == 1 ? tr("Cut Version") : tr("Cut Versions"));
    refresh();
}

void VersionsTableView::pasteVersions()
{
    const StoreApp *app = m_store ? m_store->selectedApp() : nullptr;
    if (!app)
        return;
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // JSON that is on the clipboard as plain text alone is not accepted; the versions type has to
    // be there.
    if (!data || !data->hasFormat(VersionsTableModel::versionsMimeType()))
        return;
    const QByteArray bytes = data->data(VersionsTableModel::versionsMimeType());
    auto pasted = SourceSerializer::decodeVersions(std::string_view(bytes.constData(), size_t(bytes.size())));
    // Content that does not decode, or an empty array, changes nothing and shows no message.
    if (!pasted || pasted->empty())
        return;
    // Pasted versions go above the clicked row, so after a menu on row 3 the first of them becomes
    // row 3. Without a clicked row m_menuRow is negative and they go to the top.
    int at = m_menuRow;
    if (at < 0 || size_t(at) > app->versions.size())
        at = 0;
    const QString name = pasted->size() == 1 ? tr("Paste Version") : tr("Paste Versions");
    m_store->insertVersions(name, app->id, size_t(at), std::move(*pasted));
    refresh();
}

void VersionsTableView::sortByVersion()
{
    const StoreApp *app = m_store ? m_store->selectedApp() : nullptr;
    if (!app)
        return;
    m_store->reorderVersions(tr("Sort Versions"), app->id, VersionOrder::newestFirstOrder(app->versions));
    refresh();
}

void VersionsTableView::prepareContextMenu(int clickedRow)
{
    // Set first, because rowsActedOn() reads it below.
    m_menuRow = clickedRow;
    const StoreApp *app = m_store ? m_store->selectedApp() : nullptr;
    if (!app) {
        for (QAction *action : m_menu->actions())
            action->setEnabled(false);
        return;
    }
    const bool hasRows = !rowsActedOn().empty();
    m_copyAction->setEnabled(hasRows);
    m_cutAction->setEnabled(hasRows);
    m_pasteAction->setEnabled(clipboardHasVersions());
    m_sortAction->setEnabled(app->versions.size() > 1);
}

bool VersionsTableView::clipboardHasVersions()
{
    // Its content is read only when pasted.
    const QMimeData *clipboard = QApplication::clipboard()->mimeData();
    return clipboard && clipboard->hasFormat(VersionsTableModel::versionsMimeType());
}

QMimeData *VersionsTableView::dragData(const std::vector<int> &rows) const
{
    // The count comes from the store, so a row that is gone by now is left out. Rows 0 and 2
    // travel as "0", a line break and "2".
    const int count = m_model->rowCount();
    QByteArrayList lines;
    for (int row : rows) {
        if (row >= 0 && row < count)
            lines.push_back(QByteArray::number(row));
    }
    auto *data = new QMimeData;
    data->setData(VersionsTableModel::versionRowMimeType(), lines.join('\n'));
    return data;
}

bool VersionsTableView::dropRows(const QMimeData &data, const QObject *dragSource, int aboveRow)
{
    // Row numbers mean something just for the table they came from; in another table they would
    // name other versions.
    if (!m_table->isOwnDrag(dragSource))
        return false;
    const std::vector<int64_t> rows = draggedRows(data);
    if (rows.empty())
        return false;
    const StoreApp *app = m_store ? m_store->selectedApp() : nullptr;
    if (!app)
        return false;
    const int64_t count = int64_t(app->versions.size());
    // The rows are sorted, so checking the two ends covers the rest. A row out of range can mean
    // that the list changed during the drag; nothing is moved, and true marks the drop as dealt
    // with.
    if (rows.front() < 0 || rows.back() >= count) {
        refresh();
        return true;
    }
    // The order after the move, as rows of the order before it: the dragged
    // rows, as one block in their order, where the drop put them.
    std::vector<size_t> staying;
    std::vector<size_t> moved;
    // Going through the rows of the list, not the dragged ones, puts a row in exactly one group,
    // even if the drag named it twice.
    for (int64_t row = 0; row < count; ++row)
        (std::binary_search(rows.begin(), rows.end(), row) ? moved : staying).push_back(size_t(row));
    // The target counts rows of the old list, so the moved ones above it are subtracted to get a
    // place among the staying. Of five rows, 1 and 3 are dropped above 4: staying is 0, 2, 4,
    // before is 2, at is 2, and the order becomes 0, 2, 1, 3, 4.
    const int64_t before = std::count_if(moved.begin(), moved.end(), [&](size_t row) { return int64_t(row) < aboveRow; });
    const int64_t at = std::clamp<int64_t>(aboveRow - before, 0, int64_t(staying.size()));
    std::vector<size_t> order(staying.begin(), staying.begin() + at);
    order.insert(order.end(), moved.begin(), moved.end());
    order.insert(order.end(), staying.begin() + at, staying.end());
    m_store->reorderVersions(moved.size() == 1 ? tr("Move Version") : tr("Move Versions"), app->id, std::move(order));
    refresh();
    return true;
}

std::optional<QUrl> VersionsTableView::chooseFile(const QString &title, const QString &nameFilter)
{
    FileRequest request;
    request.title = title;
    request.nameFilter = nameFilter;
    const std::optional<QString> path = Prompter::current().chooseFileToOpen(window(), request);
    if (!path)
        return std::nullopt;
    return QUrl::fromLocalFile(*path);
}

void VersionsTableView::importIPA()
{
    if (const std::optional<QUrl> file = chooseFile(tr("Import .ipa"), tr("iOS app (*.ipa)"))) {
        // The table just picks the file; the import is done by whoever is connected to the signal,
        // such as WendModeEditor.
        emit ipaChosen(*file);
        refresh();
    }
}

void VersionsTableView::importManifest()
{
    if (const std::optional<QUrl> file = chooseFile(tr("Import manifest.json"), tr("JSON (*.json)"))) {
        emit manifestChosen(*file);
        refresh();
    }
}

void VersionsTableView::updateSymbols()
{
    // The icons are painted in a fixed color, so a palette change has to draw them again, which
    // changeEvent() sees to.
    const QColor color = palette().color(QPalette::ButtonText);
    m_addButton->setIcon(symbolIcon(Symbols::Symbol::Plus, color));
    m_removeButton->setIcon(symbolIcon(Symbols::Symbol::Minus, color));
}

void VersionsTableView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        updateSymbols();
    QWidget::changeEvent(event);
}

} // namespace vantor

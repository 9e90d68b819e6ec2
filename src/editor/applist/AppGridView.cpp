#include "AppGridView.h"

#include "AppFilter.h"
#include "AppFilterModel.h"
#include "AppGridDelegate.h"
#include "AppIdentity.h"
#include "AppListModel.h"
#include "BlankText.h"
#include "DecimalText.h"
#include "Form.h"
#include "IconRequests.h"
#include "Prompter.h"
#include "ReorderingView.h"
#include "SourceStore.h"

#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QNetworkReply>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vantor {

namespace {

constexpr int cellWidth = AppGridDelegate::tileWidth + AppGridDelegate::spacing;
constexpr int cellHeight = AppGridDelegate::tileHeight + AppGridDelegate::spacing;

} // namespace

// The tiles: a list in icon mode over the app list model, laid out in cells
// of one tile plus spacing. Its viewport reaches half a spacing beyond both
// sides, so that the tiles sit flush with the edges and a row holds as many
// tiles as fit with the spacing between them.
class AppGridView::Grid final : public ReorderingView<QListView> {
public:
    explicit Grid(AppGridView *owner) : ReorderingView(owner), m_owner(owner)
    {
        setViewMode(QListView::IconMode);
        setMovement(QListView::Static);
        setFlow(QListView::LeftToRight);
        setWrapping(true);
        setResizeMode(QListView::Adjust);
        setLayoutMode(QListView::SinglePass);
        setUniformItemSizes(true);
        setGridSize(QSize(cellWidth, cellHeight));
        setSpacing(0);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setMouseTracking(true);
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDropIndicatorShown(true);
        setDefaultDropAction(Qt::MoveAction);
        // Static movement turned drops off where they arrive, on the viewport.
        viewport()->setAcceptDrops(true);
        setViewportMargins(-AppGridDelegate::spacing / 2, 0, -AppGridDelegate::spacing / 2, 0);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
    }

    // Where a drop at `pos` goes: before the item under it, or before the
    // next one when it is over the item's right half; after the last item
    // over empty space.
    int dropItem(const QPoint &pos) const
    {
        const QModelIndex index = indexAt(pos);
        if (!index.isValid())
            return model()->rowCount();
        const QRect rect = visualRect(index);
        return pos.x() > rect.center().x() ? index.row() + 1 : index.row();
    }

protected:
    void startDrag(Qt::DropActions) override
    {
        if (!m_owner->isReorderingAllowed())
            return;
        const QModelIndexList dragged = selectedIndexes();
        if (dragged.isEmpty() || std::any_of(dragged.begin(), dragged.end(), [](const QModelIndex &i) {
                return i.row() == 0;
            }))
            return;
        const QModelIndex first = dragged.front();
        auto *drag = new QDrag(this);
        drag->setMimeData(m_owner->dragData(first.row()));
        const QRect tile = AppGridDelegate::tileRect(visualRect(first)).intersected(viewport()->rect());
        if (!tile.isEmpty()) {
            const QPixmap snapshot = viewport()->grab(tile);
            drag->setPixmap(snapshot.scaled(snapshot.size() * 1.2, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            drag->setHotSpot(QPoint(int(tile.width() * 0.6), int(tile.height() * 0.6)));
        }
        clearSelection();
        m_owner->setReordering(true);
        drag->exec(Qt::MoveAction, Qt::MoveAction);
        // Drag ends are followed by a release that must not act as a click.
        QTimer::singleShot(0, m_owner, [owner = QPointer<AppGridView>(m_owner)] {
            if (owner)
                owner->setReordering(false);
        });
    }

    bool dropAt(const QMimeData &data, const QObject *source, const QPoint &pos) override
    {
        return m_owner->dropApps(data, source, dropItem(pos));
    }

    // A press on a star belongs to the star: the tile is neither selected,
    // dragged nor clicked, and the release on the same star toggles it.
    void mousePressEvent(QMouseEvent *event) override
    {
        m_pressedStar = event->button() == Qt::LeftButton ? starAt(event->position().toPoint()) : -1;
        if (m_pressedStar > 0) {
            event->accept();
            return;
        }
        QListView::mousePressEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        // The second press of a quick double click on a star is another click.
        m_pressedStar = event->button() == Qt::LeftButton ? starAt(event->position().toPoint()) : -1;
        if (m_pressedStar > 0) {
            event->accept();
            return;
        }
        QListView::mouseDoubleClickEvent(event);
    }

    // Nor does moving on from a pressed star; and while filtered, moving the
    // pressed pointer neither drags a tile nor selects another one.
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (event->buttons() != Qt::NoButton && (m_pressedStar > 0 || !m_owner->isReorderingAllowed())) {
            event->accept();
            return;
        }
        QListView::mouseMoveEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const int star = std::exchange(m_pressedStar, -1);
        if (star > 0) {
            event->accept();
            if (event->button() == Qt::LeftButton && starAt(event->position().toPoint()) == star)
                m_owner->toggleStar(star);
            return;
        }
        QListView::mouseReleaseEvent(event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        const QModelIndex current = currentIndex();
        if (current.isValid() &&
            (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
            m_owner->activateItem(current.row());
            return;
        }
        if (current.isValid() && current.row() > 0 && event->key() == Qt::Key_F &&
            event->modifiers() == Qt::NoModifier) {
            m_owner->toggleStar(current.row());
            return;
        }
        QListView::keyPressEvent(event);
    }

private:
    // The app tile whose star is at `pos`, or -1.
    int starAt(const QPoint &pos) const
    {
        const QModelIndex index = indexAt(pos);
        return index.row() > 0 && AppGridDelegate::starRect(visualRect(index)).contains(pos) ? index.row() : -1;
    }

    AppGridView *m_owner;
    int m_pressedStar = -1;
};

AppGridView::AppGridView(SourceStore *store, QWidget *parent)
    : QWidget(parent), m_store(store), m_model(new AppListModel(store, this)),
      m_filterModel(new AppFilterModel(m_model, AppFilter::of(*store), this)), m_delegate(new AppGridDelegate(this)),
      m_grid(new Grid(this)),
      m_icons(&IconRequests::of(*store)),
      m_instructionLabel(Form::hint(tr("Click the star on an app to feature it (up to five). Drag icons to reorder."))),
      m_footerLabel(Form::hint(QString()))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_grid);
    layout->addSpacing(10);
    layout->addWidget(m_instructionLabel);
    layout->addSpacing(4);
    layout->addWidget(m_footerLabel);
    for (QLabel *label : {m_instructionLabel, m_footerLabel})
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_model->setFirstRowName(tr("Add App…"));
    m_grid->setModel(m_filterModel);
    m_grid->setItemDelegate(m_delegate);
    m_grid->setAccessibleName(tr("Apps"));
    connect(m_grid, &QListView::clicked, this, [this](const QModelIndex &index) {
        m_grid->clearSelection();
        activateItem(index.row());
    });
    // The model follows the store by itself; the labels and height follow here.
    connect(store, &SourceStore::sourceDidChange, this, &AppGridView::updateForSource);
    // Connected after the filter model: the tiles are already filtered.
    connect(&AppFilter::of(*store), &AppFilter::changed, this, &AppGridView::updateForSource);
    connect(m_icons, &IconRequests::arrived, this, &AppGridView::iconArrived);
    updateFooter();
    updateHeight();
}

AppGridView::~AppGridView() = default;

QListView *AppGridView::collectionView() const
{
    return m_grid;
}

QString AppGridView::appRowMimeType()
{
    return identityKey("appRow");
}

void AppGridView::updateForSource()
{
    updateFooter();
    updateHeight();
}

void AppGridView::updateFooter()
{
    const int count = m_store ? int(m_store->source().apps.size()) : 0;
    if (m_filterModel->isFiltering()) {
        const int shown = m_filterModel->shownAppCount();
        m_footerLabel->setText(count == 1 ? tr("%1 of 1 app shown.").arg(shown)
                                          : tr("%1 of %2 apps shown.").arg(shown).arg(count));
        return;
    }
    m_footerLabel->setText(count == 1 ? tr("1 app in this source.") : tr("%1 apps in this source.").arg(count));
}

int AppGridView::columnsFor(int width)
{
    return std::max(1, (std::max(width, AppGridDelegate::tileWidth) + AppGridDelegate::spacing) / cellWidth);
}

int AppGridView::heightFor(int width, int appCount, int instructionHeight, int footerHeight)
{
    const int columns = columnsFor(width);
    const int rows = (appCount + 1 + columns - 1) / columns;
    return rows * AppGridDelegate::tileHeight + std::max(rows - 1, 0) * AppGridDelegate::spacing + 10 +
           instructionHeight + 4 + footerHeight;
}

void AppGridView::updateHeight()
{
    const int count = m_filterModel->shownAppCount();
    // The labels wrap, so their natural height depends on the width.
    const int instruction = std::max(m_instructionLabel->heightForWidth(width()), 0);
    const int footer = std::max(m_footerLabel->heightForWidth(width()), 0);
    const int total = heightFor(width(), count, instruction, footer);
    const int gridHeight = total - 10 - instruction - 4 - footer + topInset;
    if (m_grid->height() != gridHeight)
        m_grid->setFixedHeight(gridHeight);
    if (height() != total + topInset)
        setFixedHeight(total + topInset);
}

void AppGridView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateHeight();
}

void AppGridView::activateItem(int item)
{
    QTimer::singleShot(0, this, [this, item] {
        if (m_isReordering || !m_store)
            return;
        if (item == 0) {
            // A new app must not start out hidden.
            AppFilter::of(*m_store).setText(QString());
            StoreApp app = StoreApp::makeNew();
            const QUuid id = app.id;
            m_store->addApp(std::move(app));
            m_store->setSelection(Selection::app(id));
            return;
        }
        const int index = appIndexOfItem(item);
        if (index >= 0)
            m_store->setSelection(Selection::app(m_store->source().apps[size_t(index)].id));
    });
}

void AppGridView::toggleStar(int item)
{
    const int index = appIndexOfItem(item);
    if (index < 0)
        return;
    const std::string bundleID = m_store->source().apps[size_t(index)].bundleIdentifier;
    if (isBlank(bundleID))
        return;
    if (m_store->toggleFeatured(bundleID, SourceStore::maxFeatured))
        return;
    Alert alert;
    alert.style = Alert::Style::Warning;
    alert.text = tr("You can feature up to five apps.");
    alert.informativeText = tr("Remove a featured app before adding another.");
    alert.buttons = {tr("OK")};
    Prompter::current().ask(window(), alert);
}

QMimeData *AppGridView::dragData(int item) const
{
    auto *data = new QMimeData;
    const int index = appIndexOfItem(item);
    if (index >= 0)
        data->setData(appRowMimeType(), QByteArray::number(index));
    return data;
}

bool AppGridView::dropApps(const QMimeData &data, const QObject *dragSource, int beforeItem)
{
    if (!m_grid->isOwnDrag(dragSource) || !m_store || !data.hasFormat(appRowMimeType()) || !isReorderingAllowed())
        return false;
    const QByteArray text = data.data(appRowMimeType()).split('\n').value(0);
    const auto from = parseSignedDecimal(std::string_view(text.constData(), size_t(text.size())));
    if (!from)
        return false;
    // A drop before the add tile lands before the first app.
    const int before = std::max(beforeItem, 1);
    if (*from >= 0 && *from < int64_t(m_store->source().apps.size()))
        m_store->moveApp(int(*from), before - 1);
    return true;
}

int AppGridView::appIndexOfItem(int item) const
{
    const int row = item > 0 ? m_filterModel->appListRow(item) : -1;
    if (!m_store || row < 1 || size_t(row - 1) >= m_store->source().apps.size())
        return -1;
    return row - 1;
}

bool AppGridView::isReorderingAllowed() const
{
    return !m_filterModel->isFiltering();
}

void AppGridView::setReordering(bool reordering)
{
    m_isReordering = reordering;
}

const QImage *AppGridView::iconImage(const QString &urlText)
{
    return m_icons ? m_icons->icon(urlText) : nullptr;
}

void AppGridView::iconArrived(const QString &urlText)
{
    // Only tiles that still show this URL are repainted; the others never
    // see it.
    const int rows = m_filterModel->rowCount();
    for (int row = 1; row < rows; ++row) {
        const QModelIndex index = m_filterModel->index(row, 0);
        if (index.data(AppListModel::IconURLRole).toString() == urlText)
            m_grid->update(index);
    }
}

} // namespace vantor

#include "AppGridDelegate.h"

#include "AppAccent.h"
#include "AppGridView.h"
#include "AppListModel.h"
#include "BlankText.h"
#include "FieldStyle.h"
#include "QtText.h"
#include "Symbols.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QTextLayout>
#include <QToolTip>

namespace vantor {

namespace {
// More than a row can ever show; a longer name is elided from its start
// alone, so a name of any length paints as fast as a short one.
constexpr qsizetype shownNameCharacters = 1024;
} // namespace

namespace {

constexpr int nameGap = 5;
constexpr int nameFontSize = 11;
constexpr int maxNameLines = 2;

bool hasBundleID(const QModelIndex &index)
{
    return !isBlank(toUtf8(index.data(AppListModel::BundleIdentifierRole).toString()));
}

// Paints through a pixmap kept in the pixmap cache under `key`: the tiles
// repeat the same stars and icons, and drawing those afresh (antialiased
// paths, an image scaled smoothly and clipped to rounded corners) is most of
// the time a paint takes. `paint` draws into the rectangle it is given, as it
// would into `rect`; whole-pixel offsets leave the result the same.
template <typename Paint>
void paintCached(QPainter *painter, const QRect &rect, const QString &key, Paint &&paint)
{
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QString sizedKey = QStringLiteral("%1@%2:%3x%4").arg(key).arg(ratio).arg(rect.width()).arg(rect.height());
    QPixmap pixmap;
    if (!QPixmapCache::find(sizedKey, &pixmap)) {
        pixmap = QPixmap((QSizeF(rect.size()) * ratio).toSize());
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter cached(&pixmap);
        cached.setRenderHints(painter->renderHints());
        paint(&cached, QRect(QPoint(0, 0), rect.size()));
        cached.end();
        QPixmapCache::insert(sizedKey, pixmap);
    }
    painter->drawPixmap(rect.topLeft(), pixmap);
}

} // namespace

AppGridDelegate::AppGridDelegate(AppGridView *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QRect AppGridDelegate::tileRect(const QRect &itemRect)
{
    // Items are one grid cell each; the tile sits in the cell's top left,
    // the rest of the cell is the spacing to the next one.
    return {itemRect.left() + spacing / 2, itemRect.top() + AppGridView::topInset, tileWidth, tileHeight};
}

QRect AppGridDelegate::iconRect(const QRect &itemRect)
{
    const QRect tile = tileRect(itemRect);
    return {tile.left() + (tileWidth - iconSide) / 2, tile.top(), iconSide, iconSide};
}

QRect AppGridDelegate::starRect(const QRect &itemRect)
{
    const QRect icon = iconRect(itemRect);
    // Over the icon's top right corner: 3 points beyond its trailing edge and above its top.
    return {icon.right() + 1 + 3 - starSide, icon.top() - 3, starSide, starSide};
}

QSize AppGridDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {tileWidth + spacing, tileHeight + spacing};
}

QString AppGridDelegate::starToolTip(bool featured, bool hasBundleID)
{
    if (!hasBundleID)
        return tr("Add a Bundle ID to feature this app.");
    return featured ? tr("Featured App.\nClick to remove") : tr("Click to feature app");
}

void AppGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect icon = iconRect(option.rect);
    const bool isAddTile = index.row() == 0;
    paintIcon(painter, icon, index, option.palette);
    if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_Active)) {
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(icon).adjusted(-2, -2, 2, 2), 16, 16);
    }
    const QRect tile = tileRect(option.rect);
    const QRect nameArea(tile.left(), icon.bottom() + 1 + nameGap, tile.width(), tile.bottom() - icon.bottom() - nameGap);
    paintName(painter, nameArea, index.data(Qt::DisplayRole).toString(),
              option.palette);
    if (!isAddTile)
        paintStar(painter, starRect(option.rect), index.data(AppListModel::FeaturedRole).toBool(), hasBundleID(index));
    painter->restore();
}

void AppGridDelegate::paintIcon(QPainter *painter, const QRect &icon, const QModelIndex &index,
                                const QPalette &palette) const
{
    const bool isAddTile = index.row() == 0;
    const QString url = isAddTile ? QString() : index.data(AppListModel::IconURLRole).toString();
    const QImage *image = isAddTile ? nullptr : m_grid->iconImage(url);
    if (image) {
        const QString key = QStringLiteral("vantor.grid.icon:%1:%2").arg(image->cacheKey()).arg(url);
        paintCached(painter, icon, key, [image](QPainter *cached, const QRect &area) {
            QPainterPath rounded;
            rounded.addRoundedRect(QRectF(area), 14, 14);
            cached->setClipPath(rounded);
            const QSizeF fitted = QSizeF(image->size()).scaled(QSizeF(area.size()), Qt::KeepAspectRatio);
            cached->drawImage(QRectF(QPointF(area.center()) - QPointF(fitted.width() / 2, fitted.height() / 2) +
                                         QPointF(0.5, 0.5),
                                     fitted),
                              *image);
        });
        return;
    }
    QPainterPath shape;
    shape.addRoundedRect(QRectF(icon), 14, 14);
    painter->fillPath(shape, FieldStyle::quaternaryLabelColor(palette));
    painter->setPen(QPen(FieldStyle::separatorColor(palette), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(icon).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    const QRectF symbol(QPointF(icon.center()) - QPointF(12, 12) + QPointF(0.5, 0.5), QSizeF(24, 24));
    if (isAddTile)
        Symbols::paint(*painter, Symbols::Symbol::Plus, symbol, AppAccent::color());
    else
        Symbols::paint(*painter, Symbols::Symbol::App, symbol, palette.color(QPalette::PlaceholderText));
}

void AppGridDelegate::paintStar(QPainter *painter, const QRect &star, bool featured, bool enabled) const
{
    const QColor fill = featured ? AppAccent::color() : QColor(0, 0, 0, 115);
    const QString key = QStringLiteral("vantor.grid.star:%1:%2:%3").arg(featured).arg(enabled).arg(fill.rgba());
    paintCached(painter, star, key, [&](QPainter *cached, const QRect &area) {
        cached->setOpacity(enabled ? 1.0 : 0.4);
        cached->setPen(Qt::NoPen);
        cached->setBrush(fill);
        cached->drawEllipse(QRectF(area));
        const qreal side = area.width() * 0.55;
        const QRectF glyph(QPointF(area.center()) + QPointF(0.5, 0.5) - QPointF(side / 2, side / 2), QSizeF(side, side));
        Symbols::paint(*cached, featured ? Symbols::Symbol::StarFill : Symbols::Symbol::Star, glyph, Qt::white);
    });
}

void AppGridDelegate::paintName(QPainter *painter, const QRect &area, const QString &name,
                                const QPalette &palette) const
{
    const QFont font = FieldStyle::font(nameFontSize);
    const QFontMetricsF metrics(font);
    // At most two centred lines; what does not fit ends in an ellipsis.
    // Only the start of a long name can show: the rest is never laid out.
    const QString shown = name.left(shownNameCharacters);
    QTextLayout layout(shown, font);
    QTextOption textOption(Qt::AlignHCenter);
    textOption.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(textOption);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < maxNameLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(area.width());
        if (lines.size() == maxNameLines - 1)
            lines << metrics.elidedText(shown.mid(line.textStart()), Qt::ElideRight, area.width());
        else
            lines << shown.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    painter->setFont(font);
    painter->setPen(palette.color(QPalette::WindowText));
    qreal y = area.top();
    for (const QString &line : lines) {
        painter->drawText(QRectF(area.left(), y, area.width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                          line);
        y += metrics.height();
    }
}

bool AppGridDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QString tip;
    if (index.row() > 0) {
        tip = starRect(option.rect).contains(event->pos())
                  ? starToolTip(index.data(AppListModel::FeaturedRole).toBool(), hasBundleID(index))
                  : index.data(Qt::DisplayRole).toString();
    }
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), tip, view);
    return true;
}

} // namespace vantor

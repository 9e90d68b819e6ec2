#include "AppSidebarDelegate.h"

#include "RowBackground.h"

#include "AppListModel.h"
#include "AppSidebar.h"
#include "SymbolIcon.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

namespace vantor {

namespace {
// More than a row can ever show; a longer name is elided from its start
// alone, so a name of any length paints as fast as a short one.
constexpr qsizetype shownNameCharacters = 1024;
} // namespace

AppSidebarDelegate::AppSidebarDelegate(AppSidebar *sidebar) : QStyledItemDelegate(sidebar), m_sidebar(sidebar) {}

void AppSidebarDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    paintRowBackground(painter, background);

    const bool isSource = index.row() == 0;
    const QRect rect = option.rect;
    const QRect iconRect(rect.left() + (isSource ? sourceIndent : appIndent) + 4,
                         rect.top() + (rect.height() - iconSide) / 2, iconSide, iconSide);
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette &palette = option.palette;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (const QImage *image = m_sidebar->iconImage(index.data(AppListModel::IconURLRole).toString())) {
        QPainterPath rounded;
        rounded.addRoundedRect(iconRect, 4, 4);
        painter->setClipPath(rounded);
        // Scaled proportionally to fill the square, as an app icon is shown.
        const QSize scaled = image->size().scaled(iconRect.size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(iconRect.center() - QPoint(scaled.width() / 2, scaled.height() / 2), scaled);
        painter->drawImage(target, *image);
        painter->setClipping(false);
    } else {
        const QColor tint = palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText);
        SymbolIcon::icon(isSource ? QStringLiteral("shippingbox") : QStringLiteral("app.badge"), tint)
            .paint(painter, iconRect);
    }

    const int textLeft = iconRect.right() + 1 + 6;
    const QRect textRect(textLeft, rect.top(), std::max(0, rect.right() - 4 - textLeft), rect.height());
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString().left(shownNameCharacters),
                                                    Qt::ElideRight,
                                                    textRect.width()));
    painter->restore();
}

QSize AppSidebarDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A row is as wide as the list, and the name is elided to it when
    // painted: the name asks for no width (and a long one is never measured).
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    item.text.clear();
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    return QSize(style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), option.widget).width(),
                 std::max(28, option.fontMetrics.height() + 10));
}

} // namespace vantor

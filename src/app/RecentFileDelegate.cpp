/*
 * Paints a list row as background, icon and two lines of text, and turns a file URL into the
 * strings for those lines. The name is read from the model's display role, while the folder is
 * worked out from the row's URL at each paint. Row height is fixed, and the contents are centred
 * within whatever rectangle the view hands over.
 */
#include "RecentFileDelegate.h"

#include "RowBackground.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace vantor {

QString RecentFileDelegate::nameText(const QUrl &fileURL)
{
    // Drops only the last extension: "a.tar.gz" gives "a.tar".
    return QFileInfo(fileURL.toLocalFile()).completeBaseName();
}

QString RecentFileDelegate::pathText(const QUrl &fileURL)
{
    const QString folder = QFileInfo(fileURL.toLocalFile()).absolutePath();
    const QString home = QDir::homePath();
    if (folder == home)
        return QStringLiteral("~");
    // The slash keeps a sibling such as /home/annex from matching the home /home/ann;
    // /home/ann/src becomes "~/src".
    if (folder.startsWith(home + QLatin1Char('/')))
        return QStringLiteral("~") + folder.mid(home.size());
    return folder;
}

void RecentFileDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A copy, because initStyleOption fills it with the index's own data; the text below uses the
    // option as passed.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    paintRowBackground(painter, background);

    const QUrl url = index.data(urlRole).toUrl();
    const QRect rect = option.rect;
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    const QRect iconRect(rect.left() + 6, rect.top() + (rect.height() - 28) / 2, 28, 28);
    icon.paint(painter, iconRect);

    const bool selected = option.state & QStyle::State_Selected;
    const QPalette &palette = option.palette;
    QFont nameFont = option.font;
    nameFont.setPointSizeF(13);
    nameFont.setWeight(QFont::DemiBold);
    QFont pathFont = option.font;
    pathFont.setPointSizeF(11);
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics pathMetrics(pathFont);
    // QRect::right() is the last pixel inside, hence the + 1. In a row starting at 0 the icon
    // covers 6 to 33 and the text starts at 42.
    const int textLeft = iconRect.right() + 1 + 8;
    // Never negative, even in a row too narrow for any text.
    const int textWidth = std::max(0, rect.right() - 8 - textLeft);
    const int textHeight = nameMetrics.height() + 1 + pathMetrics.height();
    const int top = rect.top() + (rect.height() - textHeight) / 2;

    // The view goes on using this painter for other rows, so font and pen are put back afterwards.
    painter->save();
    painter->setFont(nameFont);
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QRect(textLeft, top, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth));
    painter->setFont(pathFont);
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
    // Eliding in the middle keeps both the start of the path and the innermost folder readable.
    painter->drawText(QRect(textLeft, top + nameMetrics.height() + 1, textWidth, pathMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      pathMetrics.elidedText(pathText(url), Qt::ElideMiddle, textWidth));
    painter->restore();
}

QSize RecentFileDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), rowHeight);
}

} // namespace vantor

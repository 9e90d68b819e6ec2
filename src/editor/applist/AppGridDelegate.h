#pragma once

#include <QStyledItemDelegate>

namespace vantor {

class AppGridView;

// Paints the tiles of the app grid, star buttons included: the add tile at
// row 0, an app at every other row (the rows of AppListModel). The grid
// takes clicks on a star as the star's own.
class AppGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit AppGridDelegate(AppGridView *grid);

    static constexpr int tileWidth = 78;
    static constexpr int tileHeight = 96;
    static constexpr int spacing = 14;
    static constexpr int iconSide = 64;
    static constexpr int starSide = 22;

    // Where the tile, its icon and its star lie within an item's rectangle.
    static QRect tileRect(const QRect &itemRect);
    static QRect iconRect(const QRect &itemRect);
    static QRect starRect(const QRect &itemRect);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    static QString starToolTip(bool featured, bool hasBundleID);

private:
    void paintIcon(QPainter *painter, const QRect &icon, const QModelIndex &index, const QPalette &palette) const;
    void paintStar(QPainter *painter, const QRect &star, bool featured, bool enabled) const;
    void paintName(QPainter *painter, const QRect &area, const QString &name, const QPalette &palette) const;

    AppGridView *m_grid;
};

} // namespace vantor

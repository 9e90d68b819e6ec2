#pragma once

#include <QStyledItemDelegate>
#include <QUrl>

namespace vantor {

// One row of the welcome window's recent list: the file's icon, its name
// without the extension, and the folder it is in with the home folder
// written "~". The row's model index holds the file URL under urlRole.
class RecentFileDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int urlRole = Qt::UserRole + 1;
    static constexpr int rowHeight = 44;

    using QStyledItemDelegate::QStyledItemDelegate;

    static QString nameText(const QUrl &fileURL);
    static QString pathText(const QUrl &fileURL);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace vantor

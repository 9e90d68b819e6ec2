#pragma once

#include <QStyledItemDelegate>

namespace vantor {

class AppSidebar;

// Paints one row of the app list: an 18-point icon (the fetched one with
// rounded corners, else a tinted placeholder) and the name, truncated at
// the end. App rows are indented under the source row.
class AppSidebarDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int iconSide = 18;
    static constexpr int sourceIndent = 2;
    static constexpr int appIndent = 18;

    explicit AppSidebarDelegate(AppSidebar *sidebar);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    AppSidebar *m_sidebar;
};

} // namespace vantor

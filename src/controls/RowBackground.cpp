/*
 * Hands the style a row option emptied of text and icon; being a by-value copy, it leaves the
 * caller's own option untouched.
 */
#include "RowBackground.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace vantor {

void paintRowBackground(QPainter *painter, QStyleOptionViewItem option)
{
    option.text.clear();
    option.icon = QIcon();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &option, painter, widget);
}

} // namespace vantor

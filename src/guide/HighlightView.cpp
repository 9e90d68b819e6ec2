/*
 * Paints a rounded accent-coloured frame along the view's edge. When the view fills a separate
 * panel, each resize also masks that panel to the matching band, so the area within the frame is
 * no part of the window.
 */
#include "HighlightView.h"

#include "AppAccent.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace vantor {

HighlightView::HighlightView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRegion HighlightView::ring(const QRect &rect)
{
    QPainterPath outer;
    outer.addRoundedRect(QRectF(rect), 8, 8);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(rect).adjusted(3.5, 3.5, -3.5, -3.5), 4, 4);
    return QRegion(outer.toFillPolygon().toPolygon()).subtracted(QRegion(inner.toFillPolygon().toPolygon()));
}

void HighlightView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (QWidget *panel = window(); panel != this && panel->size() == size())
        panel->setMask(ring(rect()));
}

void HighlightView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(AppAccent::color(), 2.5));
    // The 2.5 wide pen covers 0.25 to 2.75 from the edge, within the 3.5 band of ring().
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 7, 7);
}

} // namespace vantor

#include "HighlightView.h"

#include "AppAccent.h"

#include <QPainter>

namespace vantor {

HighlightView::HighlightView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HighlightView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor wash = AppAccent::color();
    wash.setAlphaF(0.12f);
    painter.setBrush(wash);
    painter.setPen(QPen(AppAccent::color(), 2.5));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 7, 7);
}

} // namespace vantor

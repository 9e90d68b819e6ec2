/*
 * Draws each symbol with vector calls inside a centred square cut from the given rectangle.
 * Positions and lengths scale with the square's side, while line widths have a floor so that tiny
 * sizes stay legible. The painter is saved first and restored last, so pen, brush and render hint
 * don't leak to the caller.
 */
#include "Symbols.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vantor::Symbols {

namespace {

QPolygonF starPolygon(const QRectF &rect)
{
    QPolygonF star;
    const QPointF centre = rect.center();
    const qreal outer = std::min(rect.width(), rect.height()) / 2.0;
    const qreal inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
        // Vertices stand 36 degrees apart, starting straight up at -90 because y grows downward;
        // odd ones take the inner radius, so i = 1 lies at -54.
        const qreal angle = M_PI / 5.0 * i - M_PI / 2.0;
        const qreal r = i % 2 ? inner : outer;
        // Unshifted, the star spans -1 to about 0.81 of the outer radius vertically; moving it
        // down by 0.08 gives -0.92 to 0.89, nearly centred.
        star << centre + QPointF(std::cos(angle) * r, std::sin(angle) * r * 1.0 + outer * 0.08);
    }
    return star;
}

} // namespace

void paint(QPainter &painter, Symbol symbol, const QRectF &rect, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(rect.width(), rect.height());
    const QRectF box(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    // A side of 24 gives a stroke of 2; below 12 the floor of 1 applies.
    const qreal stroke = std::max(1.0, side / 12.0);
    QPen pen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (symbol) {
    case Symbol::Photo: {
        const QRectF frame = box.adjusted(side * 0.05, side * 0.17, -side * 0.05, -side * 0.17);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame, side * 0.1, side * 0.1);
        // The dot and hills are fills; a pen left on would thicken them by half a stroke all
        // round.
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QPointF(frame.left() + frame.width() * 0.3, frame.top() + frame.height() * 0.32),
                            side * 0.07, side * 0.07);
        QPainterPath hills;
        hills.moveTo(frame.left() + stroke, frame.bottom() - stroke);
        hills.lineTo(frame.left() + frame.width() * 0.38, frame.top() + frame.height() * 0.5);
        hills.lineTo(frame.left() + frame.width() * 0.58, frame.top() + frame.height() * 0.72);
        hills.lineTo(frame.left() + frame.width() * 0.72, frame.top() + frame.height() * 0.58);
        hills.lineTo(frame.right() - stroke, frame.bottom() - stroke);
        hills.closeSubpath();
        painter.drawPath(hills);
        break;
    }
    case Symbol::App: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        const QRectF square = box.adjusted(side * 0.1, side * 0.1, -side * 0.1, -side * 0.1);
        painter.drawRoundedRect(square, side * 0.22, side * 0.22);
        break;
    }
    case Symbol::Plus:
    case Symbol::Minus: {
        // Heavier than the shared stroke: a side of 18 gives 2 here instead of 1.5.
        pen.setWidthF(std::max(1.5, side / 9.0));
        painter.setPen(pen);
        const QPointF c = box.center();
        const qreal arm = side * 0.36;
        painter.drawLine(c - QPointF(arm, 0), c + QPointF(arm, 0));
        if (symbol == Symbol::Plus)
            painter.drawLine(c - QPointF(0, arm), c + QPointF(0, arm));
        break;
    }
    case Symbol::Star:
    case Symbol::StarFill:
        pen.setWidthF(std::max(1.0, side / 10.0));
        painter.setPen(pen);
        painter.setBrush(symbol == Symbol::StarFill ? QBrush(color) : QBrush(Qt::NoBrush));
        painter.drawPolygon(starPolygon(box));
        break;
    }
    painter.restore();
}

} // namespace vantor::Symbols

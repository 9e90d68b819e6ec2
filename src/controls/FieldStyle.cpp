#include "FieldStyle.h"

#include <QApplication>
#include <QPainter>

namespace vantor::FieldStyle {

namespace {

QColor textTone(const QPalette &palette, qreal alpha)
{
    QColor color = palette.color(QPalette::WindowText);
    color.setAlphaF(alpha);
    return color;
}

} // namespace

void apply(QPainter &painter, const QRectF &rect, const QPalette &palette, bool focused)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the path, so inset by half its width to keep the
    // whole border inside the rectangle.
    const qreal inset = borderWidth / 2.0;
    QPen pen(focused ? palette.color(QPalette::Highlight) : separatorColor(palette), borderWidth);
    painter.setPen(pen);
    painter.setBrush(palette.color(QPalette::Base));
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), cornerRadius, cornerRadius);
    painter.restore();
}

QFont font(int pointSize)
{
    QFont font = QApplication::font();
    font.setPixelSize(pointSize);
    return font;
}

QColor separatorColor(const QPalette &palette)
{
    return textTone(palette, 0.22);
}

QColor tertiaryLabelColor(const QPalette &palette)
{
    return textTone(palette, 0.3);
}

QColor quaternaryLabelColor(const QPalette &palette)
{
    return textTone(palette, 0.1);
}

} // namespace vantor::FieldStyle

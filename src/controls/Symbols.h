#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace vantor {

// The few small pictures the forms draw, painted in one colour so that they
// can be tinted like template images.
namespace Symbols {

enum class Symbol { Photo, App, Plus, Minus, Star, StarFill };

void paint(QPainter &painter, Symbol symbol, const QRectF &rect, const QColor &color);

} // namespace Symbols

} // namespace vantor

#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRectF>

class QPainter;

namespace vantor {

// The shared look of the form's text fields and text areas: a rounded frame
// whose border shows the accent colour while the field is being edited.
// Colours are taken from the palette each time they are painted, so they
// follow light and dark palettes as they change.
namespace FieldStyle {

inline constexpr int cornerRadius = 6;
inline constexpr int borderWidth = 1;
inline constexpr int horizontalPadding = 7;
inline constexpr int fieldHeight = 22;

// Paints the frame: the text background, and a border in the accent colour
// when focused, otherwise in the separator colour.
void apply(QPainter &painter, const QRectF &rect, const QPalette &palette, bool focused);

// The system font at the given size in points (logical pixels).
QFont font(int pointSize = 13);

// Label tones over the window background, as fractions of the text colour.
QColor separatorColor(const QPalette &palette);
QColor tertiaryLabelColor(const QPalette &palette);
QColor quaternaryLabelColor(const QPalette &palette);

} // namespace FieldStyle

} // namespace vantor

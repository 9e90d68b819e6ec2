#pragma once

#include <QColor>
#include <QFont>

class QAbstractButton;
class QPalette;

namespace vantor {

// Colours and fonts of the tour card and the outlines, resolved from the
// palette so that light and dark appearances both read well.
namespace CardStyle {

QColor labelColor(const QPalette &palette);
QColor secondaryLabelColor(const QPalette &palette);
QColor tertiaryLabelColor(const QPalette &palette);
QColor separatorColor(const QPalette &palette);
QColor backgroundColor(const QPalette &palette);
// The application's accent colour.
QColor accentColor();
// Gives a button the accent colour.
void tintWithAccent(QAbstractButton *button, bool prominent);

// The system font at a size given in logical pixels.
QFont systemFont(double pixelSize, QFont::Weight weight = QFont::Normal);

} // namespace CardStyle

} // namespace vantor

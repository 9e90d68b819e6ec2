#pragma once

#include <QColor>

class QAbstractButton;

namespace vantor {

// The application's accent colour, used for prominent buttons and marks.
namespace AppAccent {

QColor color();
// Gives the button's title and symbol the accent colour.
void tint(QAbstractButton *button, bool prominent);

} // namespace AppAccent

} // namespace vantor

#pragma once

#include <QColor>

class QPalette;

namespace vantor {

// The one tone the card needs beyond the form's shared look (FieldStyle,
// AppAccent): secondary text, opaque so that rich text can carry it.
namespace CardStyle {

QColor secondaryLabelColor(const QPalette &palette);

} // namespace CardStyle

} // namespace vantor

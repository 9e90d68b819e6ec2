#pragma once

#include <QColor>
#include <QString>

class QPalette;

namespace vantor {

// The one tone the card needs beyond the form's shared look (FieldStyle,
// AppAccent): secondary text, opaque so that rich text can carry it.
namespace CardStyle {

QColor secondaryLabelColor(const QPalette &palette);
// The line pitch of every paragraph in a card, as rich-text style: the tour's
// steps and the help cards read alike.
QString lineSpacing();

} // namespace CardStyle

} // namespace vantor

#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace vantor {

// Colours as the source stores them: "#RRGGBB" text.
namespace ColorHex {

// Accepts surrounding white space, an optional "#", either case and the
// three-digit short form (F53 is FF5533); anything else, alpha included,
// gives nothing. The colour is opaque sRGB.
std::optional<QColor> colorFromHex(const QString &text);

// "#RRGGBB" in upper case; alpha is dropped.
QString hexFromColor(const QColor &color);

} // namespace ColorHex

} // namespace vantor

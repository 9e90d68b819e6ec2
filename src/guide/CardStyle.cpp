/*
 * Mixes the card's secondary text colour from a palette and supplies the shared paragraph style.
 */
#include "CardStyle.h"

#include <QPalette>

namespace vantor::CardStyle {

QColor secondaryLabelColor(const QPalette &palette)
{
    const QColor text = palette.color(QPalette::WindowText);
    const QColor window = palette.color(QPalette::Window);
    constexpr float share = 0.7f; // of the text colour, over the window background
    // Black text (0) on a white window (1) gives 0 * 0.7 + 1 * 0.3, about 0.3 per channel, a dark
    // grey.
    return QColor::fromRgbF(text.redF() * share + window.redF() * (1 - share),
                            text.greenF() * share + window.greenF() * (1 - share),
                            text.blueF() * share + window.blueF() * (1 - share));
}

QString lineSpacing()
{
    return QStringLiteral("-qt-line-height-type:line-distance; line-height:1.5px;");
}

} // namespace vantor::CardStyle

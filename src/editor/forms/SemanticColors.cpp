/*
 * Picks a text colour for a role: the neutral roles come straight from the palette, the status
 * colours from a light or dark pair chosen by the window background's lightness, with 128 of 255
 * counting as light.
 */
#include "SemanticColors.h"

namespace vantor {

QColor SemanticColors::color(Role role, const QPalette &palette)
{
    // Darker tones on light backgrounds keep the texts readable.
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    switch (role) {
    case Role::label: return palette.color(QPalette::WindowText);
    case Role::secondaryLabel: return palette.color(QPalette::PlaceholderText);
    case Role::green: return dark ? QColor(0x30, 0xD1, 0x58) : QColor(0x1E, 0x8E, 0x3E);
    case Role::red: return dark ? QColor(0xFF, 0x45, 0x3A) : QColor(0xD7, 0x26, 0x1E);
    case Role::orange: return dark ? QColor(0xFF, 0x9F, 0x0A) : QColor(0xC2, 0x6A, 0x00);
    }
    return palette.color(QPalette::WindowText);
}

} // namespace vantor

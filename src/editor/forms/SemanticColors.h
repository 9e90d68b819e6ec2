#pragma once

#include <QColor>
#include <QPalette>

namespace vantor {

// The text colours of status lines, resolved under a palette so that they
// follow light and dark appearance; views resolve them again on
// QEvent::PaletteChange.
class SemanticColors {
public:
    enum class Role { label, secondaryLabel, green, red, orange };

    SemanticColors() = delete;

    static QColor color(Role role, const QPalette &palette);
};

} // namespace vantor

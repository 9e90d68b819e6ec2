#pragma once

#include <QIcon>

class QColor;
class QString;

namespace vantor {

// The symbols drawn for this project (SVG, in the resources under
// ":/symbols/"), painted in one colour: "plus", "minus", "plus.square",
// "folder", "questionmark.circle", "checkmark.seal", "square.and.arrow.up",
// "tray.and.arrow.down", "shippingbox", "app.badge".
class SymbolIcon {
public:
    // A null icon when there is no such symbol.
    static QIcon icon(const QString &name, const QColor &color);
    static bool exists(const QString &name);
};

} // namespace vantor

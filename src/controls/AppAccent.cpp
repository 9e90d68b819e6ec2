#include "AppAccent.h"

#include <QAbstractButton>

namespace vantor::AppAccent {

QColor color()
{
    // Vantor's own accent, readable on light and dark backgrounds alike.
    return QColor(0x2F, 0x7C, 0xF6);
}

void tint(QAbstractButton *button, bool prominent)
{
    // Only one tint on this platform, whatever the prominence.
    Q_UNUSED(prominent);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, color());
    button->setPalette(palette);
}

} // namespace vantor::AppAccent

#include "CardStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPalette>

namespace vantor::CardStyle {

namespace {

QColor mix(const QColor &foreground, const QColor &background, double foregroundShare)
{
    const double b = 1 - foregroundShare;
    return QColor::fromRgbF(float(foreground.redF() * foregroundShare + background.redF() * b),
                            float(foreground.greenF() * foregroundShare + background.greenF() * b),
                            float(foreground.blueF() * foregroundShare + background.blueF() * b));
}

} // namespace

QColor labelColor(const QPalette &palette) { return palette.color(QPalette::WindowText); }

QColor secondaryLabelColor(const QPalette &palette)
{
    return mix(palette.color(QPalette::WindowText), palette.color(QPalette::Window), 0.72);
}

QColor tertiaryLabelColor(const QPalette &palette)
{
    return mix(palette.color(QPalette::WindowText), palette.color(QPalette::Window), 0.45);
}

QColor separatorColor(const QPalette &palette)
{
    return mix(palette.color(QPalette::WindowText), palette.color(QPalette::Window), 0.2);
}

QColor backgroundColor(const QPalette &palette) { return palette.color(QPalette::Window); }

QColor accentColor()
{
    return QApplication::palette().color(QPalette::Highlight);
}

void tintWithAccent(QAbstractButton *button, bool prominent)
{
    Q_UNUSED(prominent);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, accentColor());
    button->setPalette(palette);
}

QFont systemFont(double pixelSize, QFont::Weight weight)
{
    QFont font = QApplication::font();
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(weight);
    return font;
}

} // namespace vantor::CardStyle

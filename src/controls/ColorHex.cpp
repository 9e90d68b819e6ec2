/*
 * Converts between colours and hex text, normalising the input to six upper-case digits before
 * splitting it into channels.
 */
#include "ColorHex.h"

namespace vantor::ColorHex {

namespace {

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

} // namespace

std::optional<QColor> colorFromHex(const QString &text)
{
    QString digits = text.trimmed().toUpper();
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    // Checked before the conversion, since toUInt would also take a prefixed form such as
    // "0X1234".
    for (QChar c : digits) {
        if (!isHexDigit(c))
            return std::nullopt;
    }
    if (digits.size() == 3)
        digits = QString(digits[0]) + digits[0] + digits[1] + digits[1] + digits[2] + digits[2];
    if (digits.size() != 6)
        return std::nullopt;
    // Two digits per channel: 2F7CF6 gives red 47, green 124 and blue 246.
    const uint v = digits.toUInt(nullptr, 16);
    return QColor::fromRgb((v >> 16) & 255, (v >> 8) & 255, v & 255);
}

QString hexFromColor(const QColor &color)
{
    QColor rgb = color.toRgb();
    if (!rgb.isValid())
        rgb = color;
    // Channels run from 0 to 1 and are rounded, not cut: 0.5 becomes 127.5, then 128, written
    // "80".
    const auto component = [](float value) { return qRound(value * 255.0f); };
    return QString::asprintf("#%02X%02X%02X", component(rgb.redF()), component(rgb.greenF()), component(rgb.blueF()));
}

} // namespace vantor::ColorHex

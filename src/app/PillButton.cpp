/*
 * Draws a fixed-size button by hand: a rounded fill, a focus ring, then an icon and title centred
 * as one group. The constructor settles font, icon size and width; paintEvent measures the same
 * pieces again to place them. Hover events only flip a flag and ask for a repaint, and the fill's
 * opacity is worked out from that flag while painting.
 */
#include "PillButton.h"

#include "AppAccent.h"
#include "SymbolIcon.h"

#include <QEnterEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace vantor {

PillButton::PillButton(const QString &title, const QString &symbol, bool prominent, QWidget *parent)
    : QPushButton(title, parent), m_symbol(symbol), m_prominent(prominent)
{
    setAccessibleName(title);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // Font and icon size come before the width, which is measured with both.
    QFont font = this->font();
    font.setPointSizeF(13);
    setFont(font);
    setIconSize(QSize(18, 18));
    // Wide enough for its title in any language, with the rounded ends clear.
    const int contentWidth = iconSize().width() + 8 + fontMetrics().horizontalAdvance(title);
    // A title 200 pixels wide needs 18 + 8 + 200 + 24 = 250, just the minimum; one of 240 gives
    // 290.
    setFixedSize(qMax(250, contentWidth + 2 * 12), 40);
    restyle();
}

qreal PillButton::backgroundOpacity() const
{
    if (m_prominent)
        return m_hovering ? 0.82 : 1.0;
    return m_hovering ? 0.24 : 0.14;
}

void PillButton::restyle()
{
    const QColor content = m_prominent ? QColor(Qt::white) : AppAccent::color();
    // The icon is made in one given colour, so a new accent needs a new icon.
    setIcon(SymbolIcon::icon(m_symbol, content));
    update();
}

void PillButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor background = AppAccent::color();
    background.setAlphaF(backgroundOpacity());
    // Half a pixel in on each side: a height of 40 becomes 39, with a radius of 19.5.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = bounds.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(bounds, radius, radius);
    if (hasFocus()) {
        QPen ring(AppAccent::color(), 2);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its outline, so moving in by 1 keeps the ring within
        // the fill.
        painter.drawRoundedRect(bounds.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }

    const QColor content = m_prominent ? QColor(Qt::white) : AppAccent::color();
    const QSize iconSize = this->iconSize();
    const int gap = 8;
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int totalWidth = iconSize.width() + gap + textWidth;
    // With a width of 250 and a title of 100, the group is 126 wide and starts at 62, the title at
    // 88.
    const int left = (width() - totalWidth) / 2;
    icon().paint(&painter, QRect(QPoint(left, (height() - iconSize.height()) / 2), iconSize));
    painter.setPen(content);
    painter.drawText(QRect(left + iconSize.width() + gap, 0, textWidth + 1, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}

void PillButton::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    m_hovering = true;
    update();
}

void PillButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    m_hovering = false;
    update();
}

void PillButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

} // namespace vantor

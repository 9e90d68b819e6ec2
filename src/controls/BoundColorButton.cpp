/*
 * Paints a framed swatch and lets a colour be chosen for it in a panel. A click or key press
 * reaches openPanel(), the panel's changes go to pick(), and pick() stores the colour before
 * emitting it as text. setColor() only stores and repaints, so a caller can load a value without
 * hearing it back.
 */
#include "BoundColorButton.h"

#include "ColorHex.h"
#include "FieldStyle.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vantor {

BoundColorButton::BoundColorButton(QWidget *parent) : QWidget(parent)
{
    setFixedSize(34, FieldStyle::fieldHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void BoundColorButton::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QSize BoundColorButton::sizeHint() const
{
    return {34, FieldStyle::fieldHeight};
}

void BoundColorButton::openPanel()
{
    if (!m_panel) {
        // Built on first use and owned by the swatch; later calls show the same panel again.
        m_panel = new QColorDialog(m_color, this);
        m_panel->setOption(QColorDialog::DontUseNativeDialog);
        m_panel->setWindowTitle(tr("Colors"));
        connect(m_panel, &QColorDialog::currentColorChanged, this, &BoundColorButton::pick);
    } else {
        // Loading the swatch's colour is not a choice by the user, so the panel's signals are held
        // back.
        const QSignalBlocker quiet(m_panel);
        m_panel->setCurrentColor(m_color);
    }
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
}

void BoundColorButton::pick(const QColor &color)
{
    // Picking the colour already shown emits nothing, so listeners hear of real changes only.
    if (!color.isValid() || color == m_color)
        return;
    setColor(color);
    emit colorPicked(ColorHex::hexFromColor(color));
}

void BoundColorButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel outline on whole pixels: a width of 34 runs from
    // 0.5 to 33.5.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(hasFocus() ? palette().color(QPalette::Highlight) : FieldStyle::separatorColor(palette()), 1));
    painter.setBrush(palette().color(QPalette::Button));
    painter.drawRoundedRect(outer, 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawRoundedRect(outer.adjusted(3, 3, -3, -3), 2, 2);
}

void BoundColorButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing the button outside the swatch cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openPanel();
}

void BoundColorButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openPanel();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vantor

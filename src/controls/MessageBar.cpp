/*
 * Shows one message at a time with its own row of answer buttons, and reports how the user left
 * it. showMessage() swaps text and buttons, recolours and shows the bar; a click hides it and then
 * emits either the button's index or closed(). The background tint is worked out again for each
 * message and on palette changes.
 */
#include "MessageBar.h"

#include "AppAccent.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace vantor {

MessageBar::MessageBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("messageBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setAccessibleName(tr("Message"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 6, 6, 6);
    layout->setSpacing(8);
    m_label = new QLabel(this);
    // File names and error texts come from outside.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(m_label, 1);

    m_close = new QToolButton(this);
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_close->setAutoRaise(true);
    m_close->setAccessibleName(tr("Close"));
    m_close->setToolTip(tr("Close"));
    layout->addWidget(m_close);
    connect(m_close, &QToolButton::clicked, this, [this] {
        hide();
        emit closed();
    });
    hide();
}

void MessageBar::showMessage(Kind kind, const QString &text, const QStringList &buttons)
{
    m_kind = kind;
    m_label->setText(text);
    // Deletion is deferred because a slot of buttonPressed() may call this while the pressed
    // button is still emitting its click.
    for (QPushButton *button : m_buttons)
        button->deleteLater();
    m_buttons.clear();
    auto *row = static_cast<QHBoxLayout *>(layout());
    for (int i = 0; i < buttons.size(); ++i) {
        auto *button = new QPushButton(buttons[i], this);
        button->setAccessibleName(buttons[i]);
        // The close button stays last: with just the label and the close button the count is 2, so
        // the first button goes in at 1 and the next at 2.
        row->insertWidget(row->count() - 1, button);
        connect(button, &QPushButton::clicked, this, [this, i] {
            // Hidden before the signal, so that a new message shown by a slot stays visible.
            hide();
            emit buttonPressed(i);
        });
        m_buttons.push_back(button);
    }
    applyColors();
    show();
}

void MessageBar::dismiss()
{
    hide();
}

QString MessageBar::text() const
{
    return m_label->text();
}

void MessageBar::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        applyColors();
}

void MessageBar::applyColors()
{
    // A tint of the accent, or of amber for a warning, over the window's own
    // background, so that the text keeps its contrast in light and dark.
    const QColor base = parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                       : palette().color(QPalette::Window);
    const QColor tint = m_kind == Kind::Warning ? QColor(0xE0, 0x9A, 0x1A) : AppAccent::color();
    // Blends each channel linearly; at 0.18 over white, the warning's red goes from 255 to about
    // 249 and its blue to about 214.
    auto mix = [](const QColor &a, const QColor &b, double t) {
        return QColor::fromRgbF(float(a.redF() * (1 - t) + b.redF() * t), float(a.greenF() * (1 - t) + b.greenF() * t),
                                float(a.blueF() * (1 - t) + b.blueF() * t));
    };
    QPalette colors = palette();
    // setPalette() itself causes a palette change that leads back here through changeEvent();
    // stopping when the colour is already right ends that loop.
    if (colors.color(QPalette::Window) == mix(base, tint, 0.18))
        return;
    colors.setColor(QPalette::Window, mix(base, tint, 0.18));
    setPalette(colors);
}

} // namespace vantor

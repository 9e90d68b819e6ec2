/*
 * A timer moves a step through 0 to 7, and each tick repaints eight spokes whose opacity depends
 * on how far they trail that step. Starting and stopping switch the timer and the visibility
 * together.
 */
#include "Spinner.h"

#include <QPainter>

namespace vantor {

namespace {
constexpr int spokes = 8;
}

Spinner::Spinner(QWidget *parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(90);
    // Eight ticks of 90 ms make one turn in 720 ms.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % spokes;
        update();
    });
    hide();
}

void Spinner::start()
{
    m_timer.start();
    show();
}

void Spinner::stop()
{
    m_timer.stop();
    hide();
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const qreal radius = std::min(width(), height()) / 2.0;
    QColor color = palette().color(QPalette::WindowText);
    for (int i = 0; i < spokes; ++i) {
        // The spoke at the current step is the darkest; the others fade behind it.
        const int age = (m_step - i + spokes) % spokes;
        // Age 0 gives alpha 1.0, age 4 gives 0.575 and age 7 about 0.26, so the oldest spoke stays
        // visible.
        color.setAlphaF(1.0 - age / qreal(spokes) * 0.85);
        painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.9));
        painter.rotate(360.0 / spokes);
    }
}

} // namespace vantor

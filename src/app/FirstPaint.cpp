/*
 * Runs work at once for a visible window, or leaves it with an event filter that waits for the
 * window's first paint event and queues the work behind it.
 */
#include "FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace vantor {

namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget *window, std::function<void()> work) : QObject(window), m_work(std::move(work))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_work) {
            watched->removeEventFilter(this);
            // Queued: the paint and its flush to the screen go first.
            QTimer::singleShot(0, watched, std::move(m_work));
            // A moved-from function may still test as set; emptied, it keeps a further paint from
            // queuing work again.
            m_work = nullptr;
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_work;
};

} // namespace

void afterFirstPaint(QWidget *window, std::function<void()> work)
{
    if (window->isVisible()) {
        work();
        return;
    }
    new FirstPaintWatch(window, std::move(work));
}

} // namespace vantor

/*
 * Turns window moves, window resizes and scroll bar changes into one signal, and the window's
 * close event into another. One window is observed through an event filter and one scroll area
 * through connections to its two bars; stop() ends both.
 */
#include "AnchorWatch.h"

#include "AnchorGeometry.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace vantor {

AnchorWatch::AnchorWatch(QObject *parent) : QObject(parent) {}

void AnchorWatch::watchWindow(QWidget *window)
{
    if (m_window) m_window->removeEventFilter(this);
    m_window = window;
    if (m_window) m_window->installEventFilter(this);
}

void AnchorWatch::watchScrollingAround(QWidget *anchor)
{
    QScrollArea *area = enclosingScrollArea(anchor);
    // For the same area the connections stand as they are. A null area never takes this exit, so
    // an anchor outside any scroll area still drops the old connections.
    if (area && area == m_scrollArea) return;
    stopWatchingScrolling();
    m_scrollArea = area;
    if (!m_scrollArea) return;
    for (QScrollBar *bar : {m_scrollArea->horizontalScrollBar(), m_scrollArea->verticalScrollBar()})
        m_scrollConnections.push_back(
            connect(bar, &QScrollBar::valueChanged, this, &AnchorWatch::anchorMayHaveMoved));
}

void AnchorWatch::stop()
{
    watchWindow(nullptr);
    stopWatchingScrolling();
}

QWidget *AnchorWatch::observedClipView() const
{
    return m_scrollArea ? m_scrollArea->viewport() : nullptr;
}

void AnchorWatch::stopWatchingScrolling()
{
    for (const auto &connection : m_scrollConnections) disconnect(connection);
    m_scrollConnections.clear();
    m_scrollArea = nullptr;
}

bool AnchorWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            emit anchorMayHaveMoved();
            break;
        case QEvent::Close:
            emit windowClosing();
            break;
        default:
            break;
        }
    }
    // Events are only observed: the base class returns false, so the window still handles them.
    return QObject::eventFilter(watched, event);
}

} // namespace vantor

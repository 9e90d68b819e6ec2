#pragma once

#include <QApplication>
#include <QRect>
#include <QWidget>

#include <vector>

namespace vantor {

// Runs pending deletions, so that released panels are really gone.
inline void flushDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The frameless tool windows (tour cards, outlines, callouts) that still exist.
inline std::vector<QWidget *> floatingPanels()
{
    flushDeletions();
    std::vector<QWidget *> panels;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->windowFlags().testFlag(Qt::Tool) && widget->windowFlags().testFlag(Qt::FramelessWindowHint))
            panels.push_back(widget);
    return panels;
}

inline QRect screenRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace vantor

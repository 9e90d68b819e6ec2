/*
 * Pushes the wait cursor on Qt's override stack when built and pops it when destroyed.
 */
#include "BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace vantor {

BusyCursor::BusyCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace vantor

#pragma once

// Real pointer and key input for the tests that run on an X server of their
// own: events go to the top-level window, as the window system delivers them,
// never to a view's handlers directly.
#include <QKeySequence>
#include <QPoint>

class QString;
class QWidget;
class QWindow;

namespace vantor::test {

// The window-system window of `widget`'s top level, and a point of `widget`
// in that window's coordinates.
QWindow *windowOf(QWidget *widget);
QPoint inWindow(QWidget *widget, QPoint point);

// A left click at `point` of `widget`: press and release.
void click(QWidget *widget, QPoint point);
// Two left clicks there, quick enough to make a double-click.
void doubleClick(QWidget *widget, QPoint point);
// Presses the left button at `from` of `widget`, moves the pointer in small
// steps to `to` of `target` and releases it there. A drag that starts on
// the way runs an event loop of its own until the release; the moves after
// its start are sent from within that loop.
void dragWithMouse(QWidget *widget, QPoint from, QWidget *target, QPoint to);
inline void dragWithMouse(QWidget *widget, QPoint from, QPoint to) { dragWithMouse(widget, from, widget, to); }

// Keys as the window system hands them over: to the focused window of
// `anyInWindow`, which gives the shortcuts their turn before the focused
// widget. A sequence is pressed by its first combination; text is typed
// a Latin-1 key at a time.
void press(QWidget *anyInWindow, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void press(QWidget *anyInWindow, const QKeySequence &sequence);
void type(QWidget *anyInWindow, const QString &text);

} // namespace vantor::test

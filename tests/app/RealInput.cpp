/*
 * Sends mouse and key events with QTest to the native window of a widget's top level, leaving it
 * to Qt to find the widget they are for. windowOf and inWindow translate a widget and a point in
 * it for the other functions. The widget must already have been shown, since before that its top
 * level may have no window handle. Clicks and keys are sent in direct calls, while a drag is
 * driven by a chain of timers and waits until its release is sent.
 */
#include "RealInput.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <vector>

namespace vantor::test {

QWindow *windowOf(QWidget *widget)
{
    return widget->window()->windowHandle();
}

QPoint inWindow(QWidget *widget, QPoint point)
{
    return widget->mapTo(widget->window(), point);
}

void click(QWidget *widget, QPoint point)
{
    QWindow *window = windowOf(widget);
    const QPoint at = inWindow(widget, point);
    QTest::mouseMove(window, at);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at, 20);
}

void doubleClick(QWidget *widget, QPoint point)
{
    QWindow *window = windowOf(widget);
    const QPoint at = inWindow(widget, point);
    QTest::mouseMove(window, at);
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
}

void dragWithMouse(QWidget *widget, QPoint from, QWidget *target, QPoint to)
{
    QWindow *window = windowOf(widget);
    const QPoint start = inWindow(widget, from);
    // This point is in the coordinates of the target's own top level, while the events go to the
    // window of `widget`, so both widgets have to be in the same top-level window.
    const QPoint end = inWindow(target, to);
    // The steps: past the drag distance first, then on to the end.
    std::vector<QPoint> steps;
    const QPoint nudge(0, QApplication::startDragDistance() + 2);
    steps.push_back(start + QPoint(0, 2));
    steps.push_back(start + nudge);
    constexpr int count = 12;
    // Twelve equal parts of the way that is left after the nudge: with 120 pixels to go, each step
    // moves 10. The last one, i = 12, already lands on `end`, and the step added after the loop
    // repeats that point before the release.
    for (int i = 1; i <= count; ++i)
        steps.push_back(start + nudge + (end - start - nudge) * i / count);
    steps.push_back(end);

    QTest::mouseMove(window, start);
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    // Each step is sent from a timer of its own, set before the step is sent,
    // so that the next one also arrives while a drag's own loop runs (a timer
    // never fires again inside its own handler); the release ends both.
    struct Run {
        std::vector<QPoint> steps;
        QPoint end;
        bool released = false;
    };
    auto run = std::make_shared<Run>(Run{std::move(steps), end});
    QPointer<QWindow> receiver = window;
    // The function sets the timer for its own next step, so it holds itself only weakly; a strong
    // pointer would form a cycle and never be freed. This local pointer keeps it alive during the
    // wait, and once the wait is given up a pending timer finds nothing to call.
    std::shared_ptr<std::function<void(size_t)>> step = std::make_shared<std::function<void(size_t)>>();
    *step = [run, receiver, weak = std::weak_ptr(step)](size_t i) {
        // The window can be destroyed in the middle of a drag. The chain then stops without a
        // release, and the wait below runs out and warns.
        if (!receiver)
            return;
        if (i < run->steps.size()) {
            QTimer::singleShot(15, [weak, i] {
                if (auto next = weak.lock())
                    (*next)(i + 1);
            });
            QTest::mouseMove(receiver, run->steps[i]);
            return;
        }
        QTest::mouseRelease(receiver, Qt::LeftButton, {}, run->end);
        run->released = true;
    };
    QTimer::singleShot(15, [step] { (*step)(0); });
    if (!QTest::qWaitFor([&] { return run->released; }, 10000))
        qWarning("dragWithMouse: the release was never sent");
    QTest::qWait(30);
}

void press(QWidget *anyInWindow, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(windowOf(anyInWindow), key, modifiers);
}

void press(QWidget *anyInWindow, const QKeySequence &sequence)
{
    const QKeyCombination combination = sequence[0];
    press(anyInWindow, combination.key(), combination.keyboardModifiers());
}

void type(QWidget *anyInWindow, const QString &text)
{
    for (QChar c : text)
        QTest::keyClick(windowOf(anyInWindow), c.toLatin1());
}

} // namespace vantor::test

#pragma once

// Helpers shared by the editor tests: waiting on the event loop, images as
// bytes, and a shown window whose focus the tests can move.
#include "DarkPalette.h"

#include <QApplication>
#include <QBuffer>
#include <QEventLoop>
#include <QImage>
#include <QPalette>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace vantor::test {

// Runs the event loop until `done()` holds or the time is up.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs = 10000)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec();
    return done();
}

// Runs the event loop for a while, for things that must not happen.
inline void spin(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

inline QByteArray pngBytes(const QColor &color, QSize size = {8, 8})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Shows `window` and makes it the active window, so focus changes and key
// presses reach its widgets as they would on a desktop.
inline void showActive(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(waitUntil([&] { return window.isActiveWindow(); }));
}

// The application palette changes only once its change events have been
// delivered to every widget.
inline void setApplicationPalette(const QPalette &palette)
{
    QApplication::setPalette(palette);
    QApplication::processEvents();
}


} // namespace vantor::test

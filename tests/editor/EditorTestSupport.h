#pragma once

// Helpers shared by the editor tests: waiting on the event loop, images as
// bytes, and a shown window whose focus the tests can move.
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

// A complete dark palette, as a desktop in dark mode gives it.
inline QPalette darkPalette()
{
    QPalette p;
    const QColor window(40, 40, 42), base(28, 28, 30), text(235, 235, 235);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, QColor(36, 36, 38));
        p.setColor(group, QPalette::Button, QColor(58, 58, 60));
        p.setColor(group, QPalette::Mid, QColor(80, 80, 84));
        p.setColor(group, QPalette::Dark, QColor(20, 20, 20));
        p.setColor(group, QPalette::Light, QColor(90, 90, 94));
        p.setColor(group, QPalette::Midlight, QColor(70, 70, 74));
        p.setColor(group, QPalette::Shadow, Qt::black);
        p.setColor(group, QPalette::Highlight, QColor(47, 124, 246));
        p.setColor(group, QPalette::HighlightedText, Qt::white);
        p.setColor(group, QPalette::ToolTipBase, window);
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::Link, QColor(90, 160, 255));
        const QColor shown = group == QPalette::Disabled ? QColor(120, 120, 120) : text;
        p.setColor(group, QPalette::WindowText, shown);
        p.setColor(group, QPalette::Text, shown);
        p.setColor(group, QPalette::ButtonText, shown);
        p.setColor(group, QPalette::BrightText, Qt::white);
        p.setColor(group, QPalette::PlaceholderText, QColor(150, 150, 154));
    }
    return p;
}

} // namespace vantor::test

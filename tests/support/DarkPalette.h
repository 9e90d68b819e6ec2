/*
 * Builds a dark QPalette from fixed colors without asking the platform for any, so each call gives
 * an equal palette. The roles are repeated for three color groups, which differ only in the
 * ordinary text roles.
 */
#pragma once

#include <QColor>
#include <QPalette>

namespace vantor::test {

// A complete dark palette, as a desktop in dark mode gives it.
inline QPalette darkPalette()
{
    QPalette p;
    const QColor window(40, 40, 42), base(28, 28, 30), text(235, 235, 235);
    // setColor() with a group changes that group alone, so a role set just for Active would keep
    // its default color in inactive windows.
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
        // Disabled grays WindowText, Text and ButtonText to 120, 120, 120, where the other two
        // groups give them 235, 235, 235. ToolTipText, HighlightedText and BrightText do not use
        // this value and stay bright when disabled.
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

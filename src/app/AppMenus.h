#pragma once

class QMainWindow;

namespace vantor {

class AppDelegate;

// Gives a window the application's menu bar, the same on every window:
// Vantor (About, Quit), File and Edit. File's Save and Save As act on the
// document window the bar belongs to; the Edit commands go to the focused
// text field.
void buildMenuBar(QMainWindow *window, AppDelegate &delegate);

} // namespace vantor

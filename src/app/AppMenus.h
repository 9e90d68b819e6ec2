#pragma once

class QMainWindow;

namespace vantor {

class AppDelegate;

// Gives a window the application's menu bar, the same on every window:
// File, Edit, View, Source and Help, each with its mnemonic. On a document window
// the document's items are that window's own actions (the ones its toolbar
// shows); elsewhere they are there but disabled. The Edit menu's text commands
// go to the focused widget.
void buildMenuBar(QMainWindow *window, AppDelegate &delegate);

} // namespace vantor

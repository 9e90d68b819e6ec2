#pragma once

#include <QStringList>

class QApplication;

namespace vantor {

// What every start of the editor sets on the application before its first
// window: its names and version (shown by the About box), its desktop entry,
// its icon and the user's language.
void setUpApplication();

// The files named on the command line (Exec=vantor %F), after --help and
// --version have been answered and Qt's own options taken out. Wrong usage
// ends the process with a message, as QCommandLineParser does.
QStringList filesToOpen(const QApplication &app);

} // namespace vantor

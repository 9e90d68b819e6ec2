#pragma once

#include <functional>

class QApplication;

namespace vantor {

// The editor's whole start, as `vantor [FILE...]` makes it: answers --help
// and --version, sets up the application, shows the welcome window, offers
// recovery, opens the files named (read ahead while the rest starts), then
// runs until Quit. `started`, when given, is called once the application
// object exists and before any window is made (the start-up probes watch the
// windows from there). Returns the exit code.
int runApplication(int argc, char **argv, const std::function<void(QApplication &)> &started = {});

} // namespace vantor

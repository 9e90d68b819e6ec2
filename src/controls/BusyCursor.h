#pragma once

namespace vantor {

// Shows the busy cursor over every window of the application for as long as
// it lives: for work that blocks the event loop (unzipping a package, writing
// a large file). Keep its scope to the work itself, so that an alert shown
// afterwards gets the ordinary cursor. Nested ones stack.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace vantor

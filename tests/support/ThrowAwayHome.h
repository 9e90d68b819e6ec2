#pragma once

#include <QTemporaryDir>

namespace vantor {

// Points HOME and the XDG folders into a temporary folder and turns on Qt's
// test mode, so that tests never touch the user's settings, data or caches
// and parallel test processes never share theirs. Construct it before the
// application object.
class ThrowAwayHome {
public:
    ThrowAwayHome();

private:
    QTemporaryDir m_folder;
};

} // namespace vantor

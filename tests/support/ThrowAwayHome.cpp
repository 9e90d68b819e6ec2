#include "ThrowAwayHome.h"

#include <QStandardPaths>

namespace vantor {

ThrowAwayHome::ThrowAwayHome()
{
    const QString home = m_folder.path();
    // Test mode puts settings under $HOME/.qttest, which parallel test
    // processes would otherwise share.
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_STATE_HOME", (home + QStringLiteral("/state")).toUtf8());
    QStandardPaths::setTestModeEnabled(true);
}

} // namespace vantor

#pragma once

#include <QString>

namespace vantor {

// The application's bundle identifier. Every preference key, notification-style
// name and clipboard format is this identifier, a dot and a fixed suffix.
inline constexpr const char *bundleIdentifier = "org.vantor.Vantor";

inline QString identityKey(const char *suffix)
{
    return QStringLiteral("%1.%2").arg(QLatin1String(bundleIdentifier), QLatin1String(suffix));
}

// Organisation and application names used for QSettings storage.
inline constexpr const char *organizationName = "Vantor";
inline constexpr const char *applicationName = "Vantor";

} // namespace vantor

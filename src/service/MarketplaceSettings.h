#pragma once

#include <QString>
#include <QUrl>

namespace vantor {

// Where the marketplace API lives. The built-in endpoint can be replaced by
// the settings key below, e.g. to talk to the local stand-in server.
inline constexpr const char *defaultMarketplaceBaseURL = "https://api.nimbary.example/v1/";

// The settings key holding the base URL ("org.vantor.Vantor.apiBaseURL").
QString marketplaceBaseURLKey();

// The configured base URL, or the built-in one when the setting is missing
// or not an absolute URL.
QUrl marketplaceBaseURL();

} // namespace vantor

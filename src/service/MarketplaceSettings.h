#pragma once

#include <QString>
#include <QUrl>

namespace vantor {

// Where the marketplace API lives. The application may configure another
// base URL (a preference of the user's, e.g. to talk to the local stand-in
// server) and hands it to the API client; the service itself reads no
// settings.
inline constexpr const char *defaultMarketplaceBaseURL = "https://api.nimbary.example/v1/";

// The configured base URL, or the built-in one when `configured` is empty or
// not an absolute URL with a host.
QUrl marketplaceBaseURL(const QString &configured);

} // namespace vantor

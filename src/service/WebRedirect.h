#pragma once

#include <QUrl>

namespace vantor {

// Whether a redirect from `from` to `to` is followed: to http or https with
// a host, and never from https to http.
bool followsWebRedirect(const QUrl &from, const QUrl &to);

// Whether an address is on the web: http or https, with a host.
bool isWebAddress(const QUrl &address);

} // namespace vantor

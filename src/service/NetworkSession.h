#pragma once

#include <QByteArray>

class QNetworkAccessManager;

namespace vantor {

// The process's one QNetworkAccessManager, shared by the API client, the
// downloader, the fetcher of hosted sources and the link checker (one
// connection pool, one proxy and cache setup). Every request it sends
// carries our User-Agent, unless the request names one itself. Made on first
// use, owned by the application object; main thread only.
QNetworkAccessManager *sharedNetworkSession();

// "Vantor/VERSION": how the session names us to servers, some of which
// refuse requests that do not say who asks.
QByteArray userAgent();

} // namespace vantor

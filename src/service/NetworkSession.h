#pragma once

class QNetworkAccessManager;

namespace vantor {

// The process's one QNetworkAccessManager, shared by the API client and the
// downloader (one connection pool, one proxy and cache setup). Made on first
// use, owned by the application object; main thread only.
QNetworkAccessManager *sharedNetworkSession();

} // namespace vantor

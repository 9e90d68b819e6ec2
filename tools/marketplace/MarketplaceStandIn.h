#pragma once

#include "HttpRequest.h"
#include "HttpResponse.h"
#include "LocalHttpServer.h"
#include "Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QUrl>

#include <deque>
#include <functional>
#include <map>
#include <string>

namespace vantor {

// A local stand-in for the marketplace API, for trying the Tesk flows
// without the real service. Under /v1/ it answers:
//   POST register        {"developerID", "email"} -> {"token": <JWT, exp 3 days ahead>}
//   GET  adps/<id>       "processing" for the first polls, then "ready" with a
//                        download URL it serves itself; ids starting with
//                        "expired" answer an expired download, "error-<code>"
//                        that HTTP status, "garbled" an unreadable record
//   GET  downloads/<id>.zip  an ADP zip with a real manifest.json
//   POST federate        {"source"} -> 204
class MarketplaceStandIn : public QObject {
    Q_OBJECT
public:
    struct Options {
        quint16 port = 0;
        // How many status requests of one id answer "processing" before "ready".
        int processingPolls = 1;
        // Told of every answered request (method, path, status); never bodies.
        std::function<void(const QByteArray &, const QByteArray &, int)> log;
        // Longer ADP ids are answered 414; of the ids polled, the most
        // recently first seen are remembered, the oldest forgotten.
        int maxIdLength = 256;
        size_t rememberedIds = 10000;
        HttpLimits http;
    };

    struct StartError {
        std::string text;
        const std::string &message() const { return text; }
    };

    explicit MarketplaceStandIn(Options options, QObject *parent = nullptr);

    Result<Done, StartError> start();

    // http://127.0.0.1:<port>/v1/
    QUrl baseURL() const;

private:
    HttpResponse handle(const HttpRequest &request);
    HttpResponse registerDeveloper(const HttpRequest &request);
    HttpResponse status(const QString &id);
    HttpResponse federate(const HttpRequest &request);
    HttpResponse download(const QString &name);
    QByteArray makeToken(const std::string &developerID) const;

    struct Package {
        QDateTime created;
        int polls = 0;
    };

    Options m_options;
    LocalHttpServer m_server;
    QByteArray m_archive;
    QByteArray m_signingKey;
    std::map<QString, Package> m_packages;
    std::deque<QString> m_packageOrder; // first seen first
};

} // namespace vantor

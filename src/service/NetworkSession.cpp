#include "NetworkSession.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>

namespace vantor {

namespace {

// Names us on every request, whichever part of the program made it;
// redirects the network layer follows keep the header of their request.
class NamedSession : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override
    {
        if (request.hasRawHeader(QByteArrayLiteral("User-Agent"))) return QNetworkAccessManager::createRequest(op, request, outgoingData);
        QNetworkRequest named(request);
        named.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
        return QNetworkAccessManager::createRequest(op, named, outgoingData);
    }
};

} // namespace

QByteArray userAgent()
{
    return QByteArrayLiteral("Vantor/" VANTOR_VERSION);
}

QNetworkAccessManager *sharedNetworkSession()
{
    static QPointer<QNetworkAccessManager> shared;
    if (!shared) shared = new NamedSession(QCoreApplication::instance());
    return shared;
}

} // namespace vantor

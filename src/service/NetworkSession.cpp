#include "NetworkSession.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>

namespace vantor {

QNetworkAccessManager *sharedNetworkSession()
{
    static QPointer<QNetworkAccessManager> shared;
    if (!shared) shared = new QNetworkAccessManager(QCoreApplication::instance());
    return shared;
}

} // namespace vantor

/*
 * Accepts connections and gives each socket an HttpConnection of its own, which handles the
 * request. m_connections counts the live ones and holds back further sockets at the cap.
 */
#include "LocalHttpServer.h"

#include "HttpConnection.h"

#include <QTcpSocket>

namespace vantor {

LocalHttpServer::LocalHttpServer(Handler handler, QObject *parent)
    : QObject(parent), m_handler(std::move(handler))
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::acceptConnections);
}

bool LocalHttpServer::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

QUrl LocalHttpServer::url(const QString &path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port());
    url.setPath(path);
    return url;
}

void LocalHttpServer::acceptConnections()
{
    while (m_connections < m_limits.maxConnections) {
        QTcpSocket *socket = m_server.nextPendingConnection();
        if (!socket) return;
        auto *connection = new HttpConnection(socket, m_handler, m_limits, this);
        ++m_connections;
        // newConnection has already been emitted for sockets left waiting at the cap, so the end
        // of a connection has to call acceptConnections again to take them.
        connect(connection, &QObject::destroyed, this, [this] {
            --m_connections;
            acceptConnections();
        });
    }
}

} // namespace vantor

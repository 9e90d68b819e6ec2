#pragma once

#include "HttpLimits.h"
#include "HttpRequest.h"
#include "HttpResponse.h"

#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <functional>

namespace vantor {

// A small HTTP/1.1 server on the loopback interface only. Every connection
// carries one request, which `handler` answers; the connection closes after
// the answer. Runs on the thread that owns it. Connections past the cap
// wait, unanswered, until others have ended.
class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;

    explicit LocalHttpServer(Handler handler, QObject *parent = nullptr);

    // Before listen(); the defaults suit any real client.
    void setLimits(const HttpLimits &limits) { m_limits = limits; }

    // Port 0 picks a free one.
    bool listen(quint16 port = 0);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

    // http://127.0.0.1:<port> followed by `path`.
    QUrl url(const QString &path = QStringLiteral("/")) const;

private:
    void acceptConnections();

    Handler m_handler;
    QTcpServer m_server;
    HttpLimits m_limits;
    int m_connections = 0;
};

} // namespace vantor

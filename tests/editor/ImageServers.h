#pragma once

// Local web servers for the image tests, on 127.0.0.1.
#include "EditorTestSupport.h"
#include "LocalHttpServer.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <map>

namespace vantor::test {

// Answers with images by path: "/red.png", "/blue.png"; anything else is an
// HTML error page. Counts the requests per path.
class ImageServer {
public:
    ImageServer()
        : m_server([this](const HttpRequest &request) {
              ++requests[QString::fromLatin1(request.path)];
              HttpResponse response;
              if (request.path == "/red.png" || request.path == "/blue.png") {
                  response.contentType = "image/png";
                  response.body = pngBytes(request.path == "/red.png" ? Qt::red : Qt::blue);
              } else {
                  response.status = 404;
                  response.contentType = "text/html";
                  response.body = "<html><body>Not Found</body></html>";
              }
              return response;
          })
    {
        EXPECT_TRUE(m_server.listen());
    }

    QString url(const QString &path) const { return m_server.url(path).toString(); }
    std::map<QString, int> requests;

private:
    LocalHttpServer m_server;
};

// A server that takes requests and answers only when told to, so a test can
// decide which of two fetches finishes first.
class HeldServer {
public:
    HeldServer()
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray head = socket->readAll();
                    const QByteArray path = head.split(' ').value(1);
                    m_waiting[path] = socket;
                });
            }
        });
    }

    QString url(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(path));
    }
    bool hasRequest(const QByteArray &path) const { return m_waiting.count(path) > 0; }

    void answer(const QByteArray &path, const QByteArray &body)
    {
        QTcpSocket *socket = m_waiting.at(path);
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

private:
    QTcpServer m_server;
    std::map<QByteArray, QTcpSocket *> m_waiting;
};

} // namespace vantor::test

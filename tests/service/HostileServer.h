#pragma once

// A server on 127.0.0.1 that answers as badly as a hostile or broken one may:
// a length it never keeps, a body without end, a byte every so often. Each
// connection's request head is read whole, then `answer` takes the socket.
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

namespace vantor::test {

class HostileServer {
public:
    using Answer = std::function<void(QTcpSocket *socket, const QByteArray &head)>;

    explicit HostileServer(Answer answer) : m_answer(std::move(answer))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                auto head = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, head] {
                    if (head->endsWith("\r\n\r\n")) return; // answered already
                    *head += socket->readAll();
                    if (head->contains("\r\n\r\n")) {
                        head->truncate(head->indexOf("\r\n\r\n") + 4);
                        ++requests;
                        m_answer(socket, *head);
                    }
                });
            }
        });
    }

    QUrl url(const QString &path = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }

    // The head of an answer; `length` < 0 announces none.
    static QByteArray head(int status, qint64 length, const QByteArray &more = {})
    {
        QByteArray h = "HTTP/1.1 " + QByteArray::number(status) + " Whatever\r\nConnection: close\r\n";
        if (length >= 0) h += "Content-Length: " + QByteArray::number(length) + "\r\n";
        return h + more + "\r\n";
    }

    // Sends `head`, then `bytes` of filler as fast as the client takes them
    // (forever when `bytes` < 0), until the client hangs up.
    static void flood(QTcpSocket *socket, const QByteArray &head, qint64 bytes, char filler = 'x')
    {
        socket->write(head);
        auto left = std::make_shared<qint64>(bytes);
        const auto more = [socket, left, filler] {
            if (socket->bytesToWrite() > 256 * 1024 || *left == 0) return;
            const qint64 n = *left < 0 ? 64 * 1024 : std::min<qint64>(*left, 64 * 1024);
            socket->write(QByteArray(int(n), filler));
            if (*left > 0) *left -= n;
            if (*left == 0) socket->disconnectFromHost();
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    }

    // Sends `head`, then one byte every `everyMs`, forever.
    static void trickle(QTcpSocket *socket, const QByteArray &head, int everyMs)
    {
        socket->write(head);
        auto *timer = new QTimer(socket);
        QObject::connect(timer, &QTimer::timeout, socket, [socket] { socket->write("x"); });
        timer->start(everyMs);
    }

    int requests = 0;

private:
    Answer m_answer;
    QTcpServer m_server;
};

} // namespace vantor::test

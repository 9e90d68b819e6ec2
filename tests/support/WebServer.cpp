/*
 * Runs an HTTP server whose sockets live on a second thread, and makes the TLS certificate it can
 * use. WebServer belongs to the test's thread; it creates a WebServerWorker, moves it to the
 * server thread and reaches it through blocking calls. The worker collects a request's head,
 * records it, asks the handler for an answer and sends that at once, after a delay, in pieces or
 * not at all. The request log is shared under a mutex; the meters and the streamed byte count are
 * atomics.
 */
#include "WebServer.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <stdexcept>

namespace vantor::test {

const TlsIdentity &testTlsIdentity()
{
    // The static is set up once even if two threads ask together. If the lambda throws, it stays
    // unset and the next call tries again. The PEM files go with the temporary folder on return,
    // by which time both are loaded into memory.
    static const TlsIdentity identity = [] {
        QTemporaryDir dir;
        const QString key = dir.filePath(QStringLiteral("key.pem"));
        const QString certificate = dir.filePath(QStringLiteral("certificate.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                       QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                       QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate, QStringLiteral("-days"),
                       QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                       QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            throw std::runtime_error("openssl could not make a test certificate: " +
                                     openssl.readAllStandardError().toStdString());
        QFile keyFile(key), certificateFile(certificate);
        keyFile.open(QIODevice::ReadOnly);
        certificateFile.open(QIODevice::ReadOnly);
        TlsIdentity made{QSslCertificate(certificateFile.readAll()), QSslKey(keyFile.readAll(), QSsl::Ec)};
        if (made.certificate.isNull() || made.key.isNull())
            throw std::runtime_error("the test certificate could not be read");
        return made;
    }();
    return identity;
}

void trustTestTlsIdentity()
{
    // defaultConfiguration() returns a copy, so the change counts only once it is set back, and
    // only for sockets created afterwards. The contains() test keeps repeated calls from adding
    // the certificate twice.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    if (configuration.caCertificates().contains(testTlsIdentity().certificate)) return;
    configuration.addCaCertificate(testTlsIdentity().certificate);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

// Lives on the server's thread: the listening socket and every connection.
class WebServerWorker : public QObject {
public:
    WebServerWorker(WebServer &owner, WebServer::Handler handler) : m_owner(owner), m_handler(std::move(handler)) {}

    // Returns the port, or 0 on failure, which isListening() relies on. Asking for port 0 lets the
    // system pick a free one, so servers running in parallel do not collide. It must run on the
    // server thread, because the QTcpServer made here belongs to the thread that creates it.
    quint16 listen()
    {
        if (m_owner.m_options.tls) {
            auto *server = new QSslServer(this);
            QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
            configuration.setLocalCertificate(testTlsIdentity().certificate);
            configuration.setPrivateKey(testTlsIdentity().key);
            configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
            server->setSslConfiguration(configuration);
            m_server = server;
        } else {
            m_server = new QTcpServer(this);
        }
        QObject::connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = m_server->nextPendingConnection()) serve(socket);
        });
        return m_server->listen(m_owner.m_options.address, 0) ? m_server->serverPort() : 0;
    }

    void stop()
    {
        // Connections that still wait for an answer end with the server.
        delete m_server;
        m_server = nullptr;
    }

private:
    // State of one connection, shared by the socket's callbacks and freed with the last of them.
    // `entered` is set once the request head is complete, `left` once the request has been taken
    // off the meters.
    struct Connection {
        QByteArray buffer;
        bool entered = false;
        bool left = false;
    };

    void serve(QTcpSocket *socket)
    {
        auto connection = std::make_shared<Connection>();
        // Reached from the sent answer, the hang-up and the disconnect, often two of them for one
        // request. The flags let only the first call count, so each enter() is matched by at most
        // one leave(), and a client that goes before its head is complete changes no meter.
        const auto leave = [this, connection] {
            if (!connection->entered || connection->left) return;
            connection->left = true;
            m_owner.m_meter->leave();
            if (m_owner.m_options.sharedMeter) m_owner.m_options.sharedMeter->leave();
        };
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, leave] {
            leave();
            socket->deleteLater();
        });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, connection, leave] {
            // Input after the head, such as a request body, is read and dropped; a second request
            // on the connection gets no answer.
            if (connection->entered) {
                socket->readAll();
                return;
            }
            connection->buffer += socket->readAll();
            const qsizetype end = connection->buffer.indexOf("\r\n\r\n");
            // The head may arrive in several pieces. "GET /a HTTP/1.1\r\nHo" stays in the buffer
            // until the blank line has come.
            if (end < 0) return;
            WebRequest request;
            const QList<QByteArray> lines = connection->buffer.left(end).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.path = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0) request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
            connection->entered = true;
            // Counted before the handler runs, so that a handler reading the meter finds its own
            // request included.
            m_owner.m_meter->enter();
            if (m_owner.m_options.sharedMeter) m_owner.m_options.sharedMeter->enter();
            m_owner.record(request);
            const WebAnswer answer = m_handler(request);
            // The request stays on the meters until the client disconnects.
            if (answer.never) return;
            if (answer.hangUp) {
                leave();
                socket->abort();
                return;
            }
            const bool head = request.method == "HEAD";
            // Holds the answer by value, since a delayed send runs after this callback has
            // returned.
            const auto send = [this, socket, answer, head, leave] {
                const bool streamed = answer.streamedBytes > 0;
                QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + " Answer\r\n";
                if (!answer.contentType.isEmpty()) out += "Content-Type: " + answer.contentType + "\r\n";
                out += "Content-Length: " + QByteArray::number(streamed ? answer.streamedBytes : answer.body.size()) +
                       "\r\n";
                for (const auto &[name, value] : answer.headers) out += name + ": " + value + "\r\n";
                out += "Connection: close\r\n\r\n";
                if (!head && !streamed) out += answer.body;
                socket->write(out);
                // The request leaves the meters once the head, and any plain body, is handed to
                // the socket; the time spent streaming is not counted.
                leave();
                if (head || !streamed) {
                    socket->disconnectFromHost();
                    return;
                }
                // A piece at a time, as the client takes them, until it hangs up.
                auto left = std::make_shared<qint64>(answer.streamedBytes);
                // Tops up the socket's buffer while it holds less than 256 KiB, so memory use
                // stays bounded however long the body is. A body of 150000 bytes goes out as
                // 65536, 65536 and 18928. Each bytesWritten signal calls it again, and the
                // connection closes once nothing is left to queue; disconnectFromHost() still
                // sends what is buffered.
                const auto more = [socket, left] {
                    while (*left > 0 && socket->bytesToWrite() < 256 * 1024) {
                        const qint64 n = std::min<qint64>(*left, 64 * 1024);
                        socket->write(QByteArray(int(n), 'x'));
                        *left -= n;
                    }
                    if (*left == 0) socket->disconnectFromHost();
                };
                QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, more](qint64 written) {
                    m_owner.m_streamedSent += written;
                    more();
                });
                more();
            };
            // With the socket as context, the timer does nothing if the client has gone and the
            // socket is deleted before the delay ends.
            if (answer.delayMs > 0) QTimer::singleShot(answer.delayMs, socket, send);
            else send();
        });
    }

    WebServer &m_owner;
    WebServer::Handler m_handler;
    QTcpServer *m_server = nullptr;
};

WebServer::WebServer(Handler handler, Options options) : m_options(std::move(options))
{
    // The worker gets no parent, as an object with one cannot be moved to another thread. The
    // blocking call then has listen() finished and m_port set before the constructor returns, so
    // url() is usable at once.
    m_worker = new WebServerWorker(*this, std::move(handler));
    m_worker->moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(m_worker, [this] { return m_worker->listen(); }, Qt::BlockingQueuedConnection, &m_port);
}

WebServer::~WebServer()
{
    // The worker and its sockets must be deleted on their own thread, while its event loop still
    // runs; hence this comes before quit(). Blocking keeps the members the worker refers to alive
    // until it is gone.
    QMetaObject::invokeMethod(m_worker, [this] {
        m_worker->stop();
        delete m_worker;
    }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QUrl WebServer::url(const QString &path) const
{
    QUrl url;
    url.setScheme(m_options.tls ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(m_options.address.toString());
    url.setPort(m_port);
    url.setPath(path, QUrl::TolerantMode); // percent-escapes stay as given
    return url;
}

void WebServer::record(const WebRequest &request)
{
    QMutexLocker lock(&m_mutex);
    m_requests.push_back(request);
}

int WebServer::requestCount() const
{
    QMutexLocker lock(&m_mutex);
    return static_cast<int>(m_requests.size());
}

std::vector<WebRequest> WebServer::requests() const
{
    // Returns a copy made under the lock, because the server thread may append to the list at any
    // time.
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

} // namespace vantor::test

#pragma once

// A small HTTP/1.1 server for tests and benchmarks, on a loopback address
// and on a thread of its own, so that it answers while the test's thread
// waits for a child process or runs the client's event loop. Plain or TLS
// (with a self-signed certificate made for the run). Each connection carries
// one request and closes after the answer. It counts the requests it is
// answering at any moment, alone and together with other servers.
#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QMutex>
#include <QSslCertificate>
#include <QSslKey>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vantor::test {

struct WebRequest {
    QByteArray method;
    QByteArray path; // with the query
    QMap<QByteArray, QByteArray> headers; // names lower-cased
    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

struct WebAnswer {
    int status = 200;
    QByteArray contentType;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body; // left out for HEAD; its length is announced either way
    // A body of this many filler bytes instead, sent as fast as the client
    // takes them (announced, and left out for HEAD like `body`).
    qint64 streamedBytes = 0;
    int delayMs = 0; // before the answer goes out
    bool never = false; // keep the connection, never answer
    bool hangUp = false; // close the connection without an answer

    static WebAnswer of(int status, const QByteArray &contentType = {}, int delayMs = 0)
    {
        WebAnswer answer;
        answer.status = status;
        answer.contentType = contentType;
        answer.delayMs = delayMs;
        return answer;
    }
    static WebAnswer noAnswer()
    {
        WebAnswer answer;
        answer.never = true;
        return answer;
    }
    static WebAnswer hangingUp()
    {
        WebAnswer answer;
        answer.hangUp = true;
        return answer;
    }
    static WebAnswer redirect(int status, const QByteArray &location)
    {
        WebAnswer answer;
        answer.status = status;
        answer.headers.emplace_back("Location", location);
        return answer;
    }
};

// The requests being answered at once, now and at most so far; one meter
// may be shared by several servers.
struct InFlightMeter {
    std::atomic<int> now{0};
    std::atomic<int> most{0};
    void enter()
    {
        const int current = ++now;
        int seen = most.load();
        while (current > seen && !most.compare_exchange_weak(seen, current)) {
        }
    }
    void leave() { --now; }
};

// A key and a self-signed certificate for 127.0.0.1, made once per process
// with openssl(1).
struct TlsIdentity {
    QSslCertificate certificate;
    QSslKey key;
};
const TlsIdentity &testTlsIdentity();
// Adds testTlsIdentity()'s certificate to the process's trusted ones, and
// only it: other certificates are checked as always.
void trustTestTlsIdentity();

class WebServerWorker;

class WebServer {
public:
    // Called on the server's thread, so it may only read what does not change.
    using Handler = std::function<WebAnswer(const WebRequest &)>;

    struct Options {
        QHostAddress address = QHostAddress::LocalHost; // stays on loopback
        bool tls = false;
        std::shared_ptr<InFlightMeter> sharedMeter; // besides the server's own
    };

    explicit WebServer(Handler handler) : WebServer(std::move(handler), Options{}) {}
    WebServer(Handler handler, Options options);
    ~WebServer();
    WebServer(const WebServer &) = delete;
    WebServer &operator=(const WebServer &) = delete;

    bool isListening() const { return m_port != 0; }
    // http://ADDRESS:PORT/path, or https://.
    QUrl url(const QString &path = QStringLiteral("/")) const;

    int requestCount() const;
    // The bytes of streamed bodies that went out, over all requests.
    qint64 streamedBytesSent() const { return m_streamedSent.load(); }
    std::vector<WebRequest> requests() const;
    const InFlightMeter &meter() const { return *m_meter; }

private:
    friend class WebServerWorker;
    void record(const WebRequest &request);

    Options m_options;
    std::shared_ptr<InFlightMeter> m_meter = std::make_shared<InFlightMeter>();
    mutable QMutex m_mutex;
    std::vector<WebRequest> m_requests;
    std::atomic<qint64> m_streamedSent{0};
    QThread m_thread;
    WebServerWorker *m_worker = nullptr;
    quint16 m_port = 0;
};

} // namespace vantor::test

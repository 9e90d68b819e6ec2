/*
 * Serves one HTTP request on one socket, driven by signals and timers. readRequest gathers bytes
 * until parseHead has read the head and the body is whole, then passes the request to the handler;
 * respond writes the head of the answer, and pump sends the body in pieces as the socket drains.
 * m_answered marks the turn from reading to sending and must be set before respond runs, because
 * pump does nothing without it. The object owns the socket and deletes itself when the connection
 * ends.
 */
#include "HttpConnection.h"

#include <QTcpSocket>
#include <QTimer>

namespace vantor {

namespace {

constexpr qsizetype maxHeadBytes = 64 * 1024;
constexpr qint64 maxRequestBody = 1024 * 1024;
constexpr qint64 chunkBytes = 256 * 1024;
// pump queues no further piece once this much is waiting, so memory use follows the client's speed
// and not the size of the body.
constexpr qint64 pendingWriteLimit = 1024 * 1024;
constexpr int retryAfterMs = 5;

// Codes not listed get a general phrase: 206 gives "OK", 418 gives "Error".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 414: return "URI Too Long";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return status < 400 ? "OK" : "Error";
    }
}

} // namespace

HttpConnection::HttpConnection(QTcpSocket *socket, std::function<HttpResponse(const HttpRequest &)> handler,
                               const HttpLimits &limits, QObject *parent)
    : QObject(parent), m_socket(socket), m_handler(std::move(handler))
{
    socket->setParent(this);
    // Incoming bytes do not restart this timer, so sending a request byte by byte gains a client
    // no time.
    QTimer::singleShot(limits.requestTimeoutMs, this, &HttpConnection::timeOut);
    m_stalled.setSingleShot(true);
    m_stalled.setInterval(limits.stalledSendTimeoutMs);
    connect(&m_stalled, &QTimer::timeout, this, &HttpConnection::checkStalled);
    connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::readRequest);
    connect(socket, &QTcpSocket::bytesWritten, this, [this] {
        m_stalled.start();
        pump();
    });
    // Deletion is deferred because the signal can come while one of this object's own methods is
    // still using the socket.
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    // Bytes that came in before readyRead was connected are picked up here; no signal would
    // announce them again.
    readRequest();
}

void HttpConnection::readRequest()
{
    if (m_answered) {
        m_socket->readAll();
        return;
    }
    m_buffer += m_socket->readAll();
    if (m_expectedBody < 0) {
        // The head ends at its first empty line; lines may end in a bare LF.
        const qsizetype bare = m_buffer.indexOf("\n\n"), crlf = m_buffer.indexOf("\n\r\n");
        const bool useBare = bare >= 0 && (crlf < 0 || bare < crlf);
        const qsizetype lastLineEnd = useBare ? bare : crlf;
        if (lastLineEnd < 0) {
            if (m_buffer.size() > maxHeadBytes) reject(431);
            return;
        }
        if (!parseHead(lastLineEnd)) return;
        // In "GET / HTTP/1.1\r\n\r\n" the last line ends with the LF at index 15. Removing 15 + 3
        // bytes takes away the whole head, and what is left begins the body.
        m_buffer.remove(0, lastLineEnd + (useBare ? 2 : 3));
    }
    // m_expectedBody is 0 or more from here on, so later calls skip the head and only wait for the
    // rest of the body.
    if (m_buffer.size() < m_expectedBody) return;
    m_request.body = m_buffer.left(m_expectedBody);
    m_buffer.clear();
    // Set before the handler runs, so that timeOut cannot send a second answer should events be
    // processed meanwhile.
    m_answered = true;
    respond(m_handler(m_request));
}

// Fills m_request and m_expectedBody from the first headEnd bytes of the buffer. When it returns
// false, reject has already answered and the caller must stop.
bool HttpConnection::parseHead(qsizetype headEnd)
{
    const QList<QByteArray> lines = m_buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        reject(400);
        return false;
    }
    m_request.method = requestLine[0];
    m_request.target = requestLine[1];
    const qsizetype query = m_request.target.indexOf('?');
    m_request.path = query < 0 ? m_request.target : m_request.target.left(query);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        m_request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    if (!m_request.header("transfer-encoding").isEmpty()) {
        reject(411);
        return false;
    }
    bool ok = true;
    const QByteArray length = m_request.header("content-length");
    // ok starts out true, so a missing header means a body of 0 bytes. "12x" makes it false, while
    // "-5" converts and is caught by the sign test.
    m_expectedBody = length.isEmpty() ? 0 : length.toLongLong(&ok);
    if (!ok || m_expectedBody < 0) {
        reject(400);
        return false;
    }
    if (m_expectedBody > maxRequestBody) {
        reject(413);
        return false;
    }
    return true;
}

void HttpConnection::timeOut()
{
    if (!m_answered) reject(408);
}

void HttpConnection::reject(int status)
{
    m_answered = true;
    respond(HttpResponse::empty(status));
}

void HttpConnection::respond(HttpResponse response)
{
    m_response = std::move(response);
    const bool bodyless = m_response.status == 204 || m_response.status == 304;
    const qint64 length = bodyless ? 0 : m_response.bodyLength();
    // A body of 1000 bytes with closeAfterBytes 300 is still announced as 1000, but m_limit ends
    // the sending at 300, so the client sees it cut short.
    m_limit = m_response.closeAfterBytes >= 0 ? std::min(length, m_response.closeAfterBytes) : length;

    QByteArray head = "HTTP/1.1 " + QByteArray::number(m_response.status) + ' ' +
                      reasonPhrase(m_response.status) + "\r\n";
    if (!m_response.contentType.isEmpty()) head += "Content-Type: " + m_response.contentType + "\r\n";
    if (m_response.announceLength && !bodyless) head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    for (const auto &[name, value] : m_response.headers) head += name + ": " + value + "\r\n";
    head += "Connection: close\r\n\r\n";
    m_socket->write(head);
    m_stalled.start();
    pump();
}

void HttpConnection::checkStalled()
{
    // Nothing queued means the answer itself is waiting for its next piece.
    if (m_socket->bytesToWrite() == 0) {
        m_stalled.start();
        return;
    }
    // abort drops the queued bytes; disconnectFromHost would go on waiting for a client that takes
    // none.
    m_socket->abort();
    deleteLater();
}

// Runs from respond, after each write that went out and from its own retry timer. m_sent keeps the
// place between calls, so each one carries on where the last stopped.
void HttpConnection::pump()
{
    if (!m_answered || m_socket->state() != QAbstractSocket::ConnectedState) return;
    while (m_sent < m_limit && m_socket->bytesToWrite() < pendingWriteLimit) {
        const qint64 want = std::min(chunkBytes, m_limit - m_sent);
        const QByteArray piece = m_response.produce ? m_response.produce(m_sent, want)
                                                    : m_response.body.mid(m_sent, want);
        if (piece.isEmpty()) {
            QTimer::singleShot(retryAfterMs, this, &HttpConnection::pump);
            return;
        }
        m_socket->write(piece);
        m_sent += piece.size();
    }
    // Closing waits for the queued bytes to go out first.
    if (m_sent >= m_limit && !m_closing) {
        m_closing = true;
        m_socket->disconnectFromHost();
    }
}

} // namespace vantor

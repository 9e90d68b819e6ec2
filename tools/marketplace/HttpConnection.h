#pragma once

#include "HttpLimits.h"
#include "HttpRequest.h"
#include "HttpResponse.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QTcpSocket;

namespace vantor {

// One client connection of the local server: reads a request, answers it
// and closes. Large bodies go out as the socket drains, so only a small
// window of them is ever in memory.
class HttpConnection : public QObject {
    Q_OBJECT
public:
    // The request must have arrived whole within the limits' request
    // timeout; a client that is slower (or stops half-way) gets 408 and the
    // connection ends. One that stops reading the answer is dropped once
    // nothing has gone out for the stalled-send timeout.
    HttpConnection(QTcpSocket *socket, std::function<HttpResponse(const HttpRequest &)> handler,
                   const HttpLimits &limits, QObject *parent);

private:
    void readRequest();
    bool parseHead(qsizetype headEnd);
    void timeOut();
    void respond(HttpResponse response);
    void pump();
    void reject(int status);
    void checkStalled();

    QTcpSocket *m_socket;
    std::function<HttpResponse(const HttpRequest &)> m_handler;
    QByteArray m_buffer;
    HttpRequest m_request;
    qint64 m_expectedBody = -1; // known once the head has been read
    bool m_answered = false;

    HttpResponse m_response;
    qint64 m_sent = 0;
    qint64 m_limit = 0;
    bool m_closing = false;
    QTimer m_stalled; // restarted whenever some of the answer goes out
};

} // namespace vantor

#pragma once

#include <QByteArray>

#include <functional>
#include <utility>
#include <vector>

namespace vantor {

// An answer for the local server. The body is either held in `body` or
// produced piece by piece by `produce` (for bodies too large to hold), and
// the server can be told to misbehave the ways real servers do.
struct HttpResponse {
    int status = 200;
    QByteArray contentType;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // Streamed body: `produce(offset, maxBytes)` returns the next piece,
    // `streamLength` bytes in all. An empty piece before the end means
    // "nothing yet": the server asks again a little later (a slow server).
    std::function<QByteArray(qint64 offset, qint64 maxBytes)> produce;
    qint64 streamLength = 0;

    // Without a Content-Length the end of the body is the end of the connection.
    bool announceLength = true;
    // Close the connection after this many body bytes (negative: never).
    qint64 closeAfterBytes = -1;

    qint64 bodyLength() const { return produce ? streamLength : body.size(); }

    static HttpResponse json(int status, QByteArray body)
    {
        HttpResponse r;
        r.status = status;
        r.contentType = "application/json";
        r.body = std::move(body);
        return r;
    }
    static HttpResponse empty(int status)
    {
        HttpResponse r;
        r.status = status;
        return r;
    }
};

} // namespace vantor

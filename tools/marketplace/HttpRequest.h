#pragma once

#include <QByteArray>
#include <QMap>

namespace vantor {

// One request as it came off the wire. Header names are lower-cased; the
// path is still percent-encoded.
struct HttpRequest {
    QByteArray method;
    QByteArray target; // path and query
    QByteArray path;
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

} // namespace vantor

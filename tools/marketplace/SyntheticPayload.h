#pragma once

#include <QByteArray>

namespace vantor {

// Deterministic filler bytes of any length, computed from their offset so
// that any piece can be produced on its own and nothing has to be stored.
class SyntheticPayload {
public:
    static void fill(qint64 offset, char *out, qint64 length);
    static QByteArray piece(qint64 offset, qint64 length);
};

} // namespace vantor

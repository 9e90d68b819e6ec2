#pragma once

namespace vantor {

// What one client may hold of the local server. A request has to arrive
// whole within the timeout, so that half-sent requests cannot keep their
// connections forever; past the connection cap, new connections wait until
// one ends. A client that stops taking its answer is cut off once nothing
// has gone out for the stalled-send timeout, for the same reason.
struct HttpLimits {
    int requestTimeoutMs = 5000;
    int maxConnections = 512;
    int stalledSendTimeoutMs = 30000;
};

} // namespace vantor

#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace vantor {

// What the editor reads out of the marketplace's security token, a JSON Web
// Token: only its expiry, and only to tell the user when to act.
class SecurityToken {
public:
    SecurityToken() = delete;

    // The "exp" claim of the payload (seconds since 1970, UTC), or nothing
    // when the token is not readable as a JWT with a numeric "exp".
    static std::optional<QDateTime> expiry(const QString &token);

    // The note shown under the token: its expiry date when it can be read,
    // otherwise the reminder that it is short-lived.
    static QString expiryNote(const QString &token);
};

} // namespace vantor

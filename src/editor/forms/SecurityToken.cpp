/*
 * Reads the expiry date out of a token and words the note built on it. Splitting, Base64 decoding,
 * JSON parsing and the range check run in turn, and a failure at one of them gives no date. The
 * note then falls back to a general reminder, so an unreadable token is not reported as an error.
 */
#include "SecurityToken.h"

#include "MediumDateText.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace vantor {

std::optional<QDateTime> SecurityToken::expiry(const QString &token)
{
    // Only the second piece is read, so two non-empty pieces are enough.
    const QStringList pieces = token.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (pieces.size() < 2) return std::nullopt;

    // The payload is Base64, usually with the URL-safe alphabet and without
    // padding; some issuers use the standard alphabet.
    const QByteArray payload = pieces.at(1).toLatin1();
    // Without the abort flag Qt skips characters outside the alphabet, so a payload in the
    // standard alphabet would decode to wrong bytes here instead of reaching the second attempt.
    auto decoded = QByteArray::fromBase64Encoding(
        payload, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        decoded = QByteArray::fromBase64Encoding(
            payload, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*decoded, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonValue exp = document.object().value(QLatin1String("exp"));
    if (!exp.isDouble() || !std::isfinite(exp.toDouble())) return std::nullopt;

    // An "exp" of 1700000000 becomes 1700000000000 ms. The bound below also lies within qint64's
    // range of about 9.22e18, which keeps the cast defined.
    const double milliseconds = exp.toDouble() * 1000.0;
    // Beyond what a date can hold is as unreadable as text.
    if (std::fabs(milliseconds) > 8.64e18) return std::nullopt;
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(qint64(milliseconds), Qt::UTC);
    if (!moment.isValid()) return std::nullopt;
    return moment;
}

QString SecurityToken::expiryNote(const QString &token)
{
    if (const auto date = expiry(token))
        return QCoreApplication::translate("SecurityToken",
                                           "This token expires %1. Add it to App Store Connect before then. "
                                           "Or if you forget, re-register here to get a new one.")
            .arg(MediumDateText::format(*date));
    return QCoreApplication::translate("SecurityToken",
                                       "This token is short-lived (within 7 days). Add it to App Store Connect "
                                       "soon. Or if you forget, re-register here to get a new one.");
}

} // namespace vantor

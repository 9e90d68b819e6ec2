/*
 * Classifies addresses and redirects by scheme and host, and recovers the target of a redirect
 * that a finished reply still carries.
 */
#include "WebRedirect.h"

#include <QNetworkReply>

namespace vantor {

bool isWebAddress(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !address.host().isEmpty();
}

RedirectVerdict redirectVerdict(const QUrl &from, const QUrl &to)
{
    // Tested first, so a target without a host is `NotWeb` even when it also drops to http.
    if (!isWebAddress(to)) return RedirectVerdict::NotWeb;
    const bool lessSafe = from.scheme().toLower() == QLatin1String("https") && to.scheme().toLower() == QLatin1String("http");
    return lessSafe ? RedirectVerdict::LessSafe : RedirectVerdict::Follow;
}

std::optional<QUrl> unfollowedRedirect(const QNetworkReply &reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QByteArray location = reply.rawHeader("Location");
    // A 304 without a Location gives nothing.
    if (!status.isValid() || status.toInt() < 300 || status.toInt() > 399 || location.isEmpty())
        return std::nullopt;
    // A relative Location such as `/next` keeps the reply's scheme and host.
    return reply.url().resolved(QUrl::fromEncoded(location));
}

} // namespace vantor

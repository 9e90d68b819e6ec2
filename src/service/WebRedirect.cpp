#include "WebRedirect.h"

namespace vantor {

bool isWebAddress(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !address.host().isEmpty();
}

RedirectVerdict redirectVerdict(const QUrl &from, const QUrl &to)
{
    if (!isWebAddress(to)) return RedirectVerdict::NotWeb;
    const bool lessSafe = from.scheme().toLower() == QLatin1String("https") && to.scheme().toLower() == QLatin1String("http");
    return lessSafe ? RedirectVerdict::LessSafe : RedirectVerdict::Follow;
}

} // namespace vantor

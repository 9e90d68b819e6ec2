#include "WebRedirect.h"

namespace vantor {

bool isWebAddress(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !address.host().isEmpty();
}

bool followsWebRedirect(const QUrl &from, const QUrl &to)
{
    const bool lessSafe = from.scheme().toLower() == QLatin1String("https") && to.scheme().toLower() == QLatin1String("http");
    return isWebAddress(to) && !lessSafe;
}

} // namespace vantor

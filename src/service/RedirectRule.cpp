/*
 * Judges a redirect by its two URLs alone, testing the target's form before comparing schemes.
 */
#include "RedirectRule.h"

namespace vantor {

RedirectVerdict redirectVerdict(const QUrl &from, const QUrl &to)
{
    const QString fromScheme = from.scheme().toLower();
    const QString toScheme = to.scheme().toLower();
    const bool web = toScheme == QLatin1String("http") || toScheme == QLatin1String("https");
    if (!web || to.host().isEmpty()) return RedirectVerdict::NotWeb;
    // http to https passes, as does http to http; only the step down is refused.
    if (fromScheme == QLatin1String("https") && toScheme == QLatin1String("http")) return RedirectVerdict::LessSafe;
    return RedirectVerdict::Follow;
}

} // namespace vantor

/*
 * Trims the configured address and parses it strictly, so that malformed text falls back to the
 * built-in base unrepaired.
 */
#include "MarketplaceSettings.h"

namespace vantor {

QUrl marketplaceBaseURL(const QString &configured)
{
    const QString text = configured.trimmed();
    if (!text.isEmpty()) {
        QUrl url(text, QUrl::StrictMode);
        if (url.isValid() && !url.isRelative() && !url.host().isEmpty()) return url;
    }
    return QUrl(QLatin1String(defaultMarketplaceBaseURL));
}

} // namespace vantor

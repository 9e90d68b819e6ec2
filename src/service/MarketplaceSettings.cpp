#include "MarketplaceSettings.h"

#include "AppIdentity.h"
#include "Preferences.h"

namespace vantor {

QString marketplaceBaseURLKey()
{
    return identityKey("apiBaseURL");
}

QUrl marketplaceBaseURL()
{
    const QString configured = Preferences::open()->value(marketplaceBaseURLKey()).toString().trimmed();
    if (!configured.isEmpty()) {
        QUrl url(configured, QUrl::StrictMode);
        if (url.isValid() && !url.isRelative() && !url.host().isEmpty()) return url;
    }
    return QUrl(QLatin1String(defaultMarketplaceBaseURL));
}

} // namespace vantor

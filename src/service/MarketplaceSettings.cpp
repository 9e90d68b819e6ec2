#include "MarketplaceSettings.h"

#include "model/AppIdentity.h"

#include <QSettings>

namespace vantor {

QString marketplaceBaseURLKey()
{
    return identityKey("apiBaseURL");
}

QUrl marketplaceBaseURL()
{
    QSettings settings{QLatin1String(organizationName), QLatin1String(applicationName)};
    const QString configured = settings.value(marketplaceBaseURLKey()).toString().trimmed();
    if (!configured.isEmpty()) {
        QUrl url(configured, QUrl::StrictMode);
        if (url.isValid() && !url.isRelative() && !url.host().isEmpty()) return url;
    }
    return QUrl(QLatin1String(defaultMarketplaceBaseURL));
}

} // namespace vantor

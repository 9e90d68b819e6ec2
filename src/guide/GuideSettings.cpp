#include "GuideSettings.h"

#include "AppIdentity.h"
#include "AppSettings.h"
#include "Preferences.h"

#include <QRegularExpression>

namespace vantor::GuideSettings {

namespace {

// A configured value is used only when it is a plain host name, so that a
// stray setting can never put markup or a link into a help card.
QString hostSetting(const QString &key, const QString &fallback)
{
    static const QRegularExpression hostName(
        QStringLiteral("^(?=.{1,253}$)[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    const QString configured = Preferences::open()->value(key).toString().trimmed();
    return hostName.match(configured).hasMatch() ? configured : fallback;
}

} // namespace

QString appStoreConnectHostKey() { return identityKey("appStoreConnectHost"); }
QString sourceDirectoryHostKey() { return identityKey("sourceDirectoryHost"); }
QString fediverseDomainKey() { return identityKey("fediverseDomain"); }

QString appStoreConnectHost()
{
    return hostSetting(appStoreConnectHostKey(), QStringLiteral("appstoreconnect.example"));
}

QString sourceDirectoryHost()
{
    // The validator's federation warning names the same built-in host.
    return hostSetting(sourceDirectoryHostKey(), QString::fromUtf8(AppSettings::publicSourceDirectoryHost.data(),
                                                                   AppSettings::publicSourceDirectoryHost.size()));
}

QString fediverseDomain()
{
    return hostSetting(fediverseDomainKey(), QStringLiteral("social.nimbary.example"));
}

} // namespace vantor::GuideSettings

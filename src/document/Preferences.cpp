/*
 * Keeps the user's settings in a JSON file behind QSettings. A getter opens a short-lived store,
 * looks up one key, checks the type or form of what it finds and falls back when that does not
 * fit; a setter stores one value the same way. No value is kept here between calls, so a change is
 * seen at the next read. Host names share the check in hostSetting, while the marketplace URL has
 * its own, which can also be run on text that has not been stored.
 */
#include "Preferences.h"

#include "AppIdentity.h"

#include <QFileInfo>
#include <QCoreApplication>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace vantor {

namespace {

bool readJsonSettings(QIODevice &device, QSettings::SettingsMap &map)
{
    QByteArray bytes = device.readAll();
    // A blank file counts as no settings rather than as damage, so the map stays empty and reading
    // succeeds.
    if (bytes.trimmed().isEmpty()) return true;
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return false;
    map = document.object().toVariantMap();
    return true;
}

bool writeJsonSettings(QIODevice &device, const QSettings::SettingsMap &map)
{
    QByteArray bytes = QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Indented);
    // A short write is reported as a failure too, since half a JSON text could not be read back.
    return device.write(bytes) == bytes.size();
}

QSettings::Format jsonFormat()
{
    // Registered once per process: each call of registerFormat takes another of the few custom
    // format slots QSettings has.
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("json"), readJsonSettings, writeJsonSettings);
    return format;
}

// Whole numbers read from JSON arrive as LongLong; the other integer types are accepted as well.
// Text such as "1" and fractions are refused.
bool isIntegerType(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

QString hostSetting(const QString &key, const char *fallback)
{
    // The lookahead limits the whole name to 253 characters. Each label has 1 to 63 (1 + 61 + 1)
    // and neither starts nor ends with a hyphen, so "a-b.example" passes, while "a-.example" and
    // "a.example:80" give the fallback.
    static const QRegularExpression hostName(
        QStringLiteral("^(?=.{1,253}$)[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    const QString configured = Preferences::open()->value(key).toString().trimmed();
    return hostName.match(configured).hasMatch() ? configured : QString::fromLatin1(fallback);
}

} // namespace

std::unique_ptr<QSettings> Preferences::open()
{
    return std::make_unique<QSettings>(jsonFormat(), QSettings::UserScope, QCoreApplication::organizationName(),
                                       QCoreApplication::applicationName());
}

AppMode Preferences::rememberedMode()
{
    QVariant value = open()->value(identityKey("mode"));
    if (!isIntegerType(value)) return AppMode::Tesk;
    return appModeFromRaw(value.toLongLong()).value_or(AppMode::Tesk);
}

void Preferences::setRememberedMode(AppMode mode)
{
    // The temporary store is destroyed at the end of the statement, which is when QSettings writes
    // out the change.
    open()->setValue(identityKey("mode"), rawValue(mode));
}

bool Preferences::suppressGuidedSetup()
{
    QVariant value = open()->value(identityKey("suppressGuidedSetup"));
    return value.typeId() == QMetaType::Bool && value.toBool();
}

void Preferences::setSuppressGuidedSetup(bool suppress)
{
    open()->setValue(identityKey("suppressGuidedSetup"), suppress);
}

QString Preferences::lastFolder()
{
    const QVariant value = open()->value(identityKey("lastFolder"));
    if (value.typeId() != QMetaType::QString)
        return {};
    const QString folder = value.toString();
    return QFileInfo(folder).isDir() ? folder : QString();
}

void Preferences::setLastFolder(const QString &folder)
{
    open()->setValue(identityKey("lastFolder"), folder);
}

QString Preferences::marketplaceBaseURL()
{
    const QVariant value = open()->value(marketplaceBaseURLKey());
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

QUrl Preferences::marketplaceAPIBaseURL()
{
    return marketplaceBaseURLFrom(marketplaceBaseURL());
}

QUrl Preferences::marketplaceBaseURLFrom(const QString &configured)
{
    const QString text = configured.trimmed();
    if (!text.isEmpty()) {
        QUrl url(text, QUrl::StrictMode);
        if (url.isValid() && !url.isRelative() && !url.host().isEmpty()) return url;
    }
    return QUrl(QLatin1String(defaultMarketplaceBaseURL));
}

QString Preferences::marketplaceBaseURLKey()
{
    return identityKey("apiBaseURL");
}

QString Preferences::appStoreConnectHostKey() { return identityKey("appStoreConnectHost"); }
QString Preferences::sourceDirectoryHostKey() { return identityKey("sourceDirectoryHost"); }
QString Preferences::fediverseDomainKey() { return identityKey("fediverseDomain"); }

QString Preferences::appStoreConnectHost() { return hostSetting(appStoreConnectHostKey(), defaultAppStoreConnectHost); }
QString Preferences::sourceDirectoryHost() { return hostSetting(sourceDirectoryHostKey(), defaultSourceDirectoryHost); }
QString Preferences::fediverseDomain() { return hostSetting(fediverseDomainKey(), defaultFediverseDomain); }

} // namespace vantor

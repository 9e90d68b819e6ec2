#pragma once

#include "AppMode.h"

#include <QSettings>
#include <QUrl>

#include <memory>

namespace vantor {

// The per-user preferences store. Values keep their types across runs (a
// typed JSON file rather than INI text), so an unreadable or foreign value is
// recognised as such and falls back to its default. Every key is
// identityKey(suffix); the suffixes in use are "recentSources" (RecentSources),
// "mode", "suppressGuidedSetup", "apiBaseURL", "appStoreConnectHost",
// "sourceDirectoryHost" and "fediverseDomain". Every user setting is read
// here, with its default and its check, and handed to the code that uses it.
class Preferences {
public:
    // The settings of the running application (organisation and application
    // names of the QCoreApplication). Go through this, not a plain QSettings.
    static std::unique_ptr<QSettings> open();

    // The type a new document starts with: the stored raw value if it is one
    // of AppMode, otherwise Tesk.
    static AppMode rememberedMode();
    static void setRememberedMode(AppMode mode);

    // Whether the user declined the guided setup for good; false unless a
    // boolean true is stored.
    static bool suppressGuidedSetup();
    static void setSuppressGuidedSetup(bool suppress);

    // The folder a file panel last chose in, where panels start when the
    // document has no folder of its own; empty unless it names an existing
    // folder.
    static QString lastFolder();
    static void setLastFolder(const QString &folder);

    // The marketplace API's base URL as the user set it, e.g. to talk to a
    // local stand-in; empty unless a text is stored.
    static QString marketplaceBaseURL();
    static QString marketplaceBaseURLKey();
    // The base URL the API client is given: the configured one when it is an
    // absolute URL with a host, otherwise the built-in one.
    static constexpr const char *defaultMarketplaceBaseURL = "https://api.nimbary.example/v1/";
    static QUrl marketplaceAPIBaseURL();
    static QUrl marketplaceBaseURLFrom(const QString &configured);

    // The outside sites that help texts, alerts and the validator's federation
    // warning name, so that a deployment names its own. A stored value is used
    // only when it is a plain host name (surrounding white space aside), so that
    // a stray setting never puts markup or a link into a text; otherwise the
    // built-in placeholder on a reserved example host stands.
    static constexpr const char *defaultAppStoreConnectHost = "appstoreconnect.example";
    static constexpr const char *defaultSourceDirectoryHost = "sources.example.org";
    static constexpr const char *defaultFediverseDomain = "social.nimbary.example";
    static QString appStoreConnectHostKey();
    static QString sourceDirectoryHostKey();
    static QString fediverseDomainKey();
    // Apple's App Store Connect web site.
    static QString appStoreConnectHost();
    // The marketplace's public source directory site.
    static QString sourceDirectoryHost();
    // The domain of the fediverse accounts that federated sources get.
    static QString fediverseDomain();
};

} // namespace vantor

#pragma once

#include <QString>

namespace vantor {

// The outside host names that the help texts mention. They are application
// settings like the API base URL, so that a deployment names its own sites;
// the built-in values are placeholders on reserved example hosts.
namespace GuideSettings {

// Settings keys: "org.vantor.Vantor.appStoreConnectHost",
// "org.vantor.Vantor.sourceDirectoryHost", "org.vantor.Vantor.fediverseDomain".
QString appStoreConnectHostKey();
QString sourceDirectoryHostKey();
QString fediverseDomainKey();

// Apple's App Store Connect web site.
QString appStoreConnectHost();
// The marketplace's public source directory site.
QString sourceDirectoryHost();
// The domain of the fediverse accounts that federated sources get.
QString fediverseDomain();

} // namespace GuideSettings

} // namespace vantor

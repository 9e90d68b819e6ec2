#pragma once

#include <string_view>

namespace vantor {

// Fixed application settings that several texts share.
struct AppSettings {
    // Host of the marketplace's public source directory site, named in the
    // validator's federation warning and in help texts.
    static constexpr std::string_view publicSourceDirectoryHost = "sources.example.org";
    // The marketplace's fediverse domain: a federated source is @<user>@<domain>.
    static constexpr std::string_view fediverseDomain = "social.example.org";
    // Where publishers sign in to add the security token.
    static constexpr std::string_view appStoreConnectHost = "appstoreconnect.example.com";
    // The host of the example ADP download address in the Tesk hints.
    static constexpr std::string_view exampleDownloadHost = "cdn.example.com";
};

} // namespace vantor

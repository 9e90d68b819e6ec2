#pragma once

#include "JsonValue.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace vantor {

struct AppVersion {
    std::string version;
    std::string buildVersion;
    std::optional<std::string> marketingVersion;
    std::string date;
    std::optional<std::string> localizedDescription;
    std::string downloadURL;
    int64_t size = 0;
    std::optional<std::map<std::string, std::string>> assetURLs;
    std::optional<std::string> minOSVersion;
    std::optional<std::string> maxOSVersion;
    JsonObject extraMembers;

    // A fresh version as the editor adds it: 1.0 (1), dated now.
    static AppVersion makeDefault();

    bool operator==(const AppVersion &) const = default;
};

// The current moment as ISO 8601 UTC text with "Z" and whole seconds.
std::string currentDateText();

} // namespace vantor

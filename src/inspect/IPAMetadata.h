#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace vantor {

// What the Wend editor pre-fills from an .ipa's Info.plist.
struct IPAMetadata {
    std::string bundleIdentifier;
    std::string name;
    std::string version;
    std::string buildVersion;
    std::optional<std::string> minOSVersion;
    int64_t sizeBytes = 0;
    // Usage-description keys and their texts.
    std::map<std::string, std::string> privacy;

    bool operator==(const IPAMetadata &) const = default;
};

} // namespace vantor

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vantor {

// The version facts of an unpacked ADP, read from its manifest.json.
struct ADPMetadata {
    std::string shortVersionString;
    std::string bundleVersion;
    std::optional<std::string> minOSVersion;
    int64_t sizeBytes = 0;
    // The folder that holds the manifest.json that was read.
    std::filesystem::path unzippedDirectory;

    bool operator==(const ADPMetadata &) const = default;
};

} // namespace vantor

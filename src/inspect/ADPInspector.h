#pragma once

#include "ADPInspectorError.h"
#include "ADPLimits.h"
#include "ADPMetadata.h"

#include "Result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

// Unpacks a downloaded ADP next to itself and reads its manifest.json.
class ADPInspector {
public:
    ADPInspector() = delete;

    // Unpacks <folder>/<base>.<ext> into <folder>/<base>/ (whatever stood
    // there goes to the trash) and reads the manifest at its top. The zip
    // is never touched; the run's own hidden scratch folder never outlives
    // the call. A package that would pass the limits or not fit on the disk
    // is refused before anything is unpacked.
    static Result<ADPMetadata, ADPInspectorError> inspect(const std::filesystem::path &zip, const ADPLimits &limits = {});

    // Reads a manifest.json on its own (at most limits.manifestBytes of it).
    static Result<ADPMetadata, ADPInspectorError> readManifest(const std::filesystem::path &manifest,
                                                               const ADPLimits &limits = {});
    static Result<ADPMetadata, ADPInspectorError> parseManifest(std::string_view json);

    // The shallowest manifest.json entry of a listing (first listed among
    // equals), or nothing when the listing has none.
    static std::optional<std::string> chooseManifest(const std::vector<std::string> &listing);

    // The folder a zip is unpacked to.
    static std::filesystem::path finalFolder(const std::filesystem::path &zip);
};

} // namespace vantor

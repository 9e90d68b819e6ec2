#pragma once

#include "ADPInspectorError.h"
#include "ADPMetadata.h"

#include "Result.h"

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
    // is never touched; the hidden scratch folder never outlives the call.
    static Result<ADPMetadata, ADPInspectorError> inspect(const std::filesystem::path &zip);

    // Reads a manifest.json on its own.
    static Result<ADPMetadata, ADPInspectorError> readManifest(const std::filesystem::path &manifest);
    static Result<ADPMetadata, ADPInspectorError> parseManifest(std::string_view json);

    // The shallowest manifest.json entry of a listing (first listed among
    // equals), or nothing when the listing has none.
    static std::optional<std::string> chooseManifest(const std::vector<std::string> &listing);

    // The final and the scratch folder for a zip.
    static std::filesystem::path finalFolder(const std::filesystem::path &zip);
    static std::filesystem::path scratchFolder(const std::filesystem::path &zip);
};

} // namespace vantor

#pragma once

#include "IPAInspectorError.h"
#include "IPAMetadata.h"

#include "Result.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace vantor {

// Reads an .ipa's Info.plist without unpacking the archive to disk.
class IPAInspector {
public:
    IPAInspector() = delete;

    // Blocks until both unzip runs (listing, then the one entry) have ended.
    static Result<IPAMetadata, IPAInspectorError> inspect(const std::filesystem::path &ipa);

    // The listed entry that is the app's own Info.plist
    // (Payload/<name>.app/Info.plist), or the error when there is none.
    static Result<std::string, IPAInspectorError> findInfoPlist(const std::vector<std::string> &listing);

    // Reads XML or binary plist bytes into the record (size left at 0).
    static Result<IPAMetadata, IPAInspectorError> parseInfoPlist(std::string_view bytes);
};

} // namespace vantor

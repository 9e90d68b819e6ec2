#pragma once

#include <string>

namespace vantor {

// One change made to read a file that is not quite a source: where in the
// file, and what was done there.
struct SourceRepair {
    std::string path;   // e.g. apps[3].appPermissions
    std::string action; // e.g. missing, added empty

    // "apps[3].appPermissions: missing, added empty"
    std::string text() const { return path + ": " + action; }

    bool operator==(const SourceRepair &) const = default;
};

} // namespace vantor

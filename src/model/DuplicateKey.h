#pragma once

#include <string>

namespace vantor {

// A member named twice in one object of a file. Reading keeps the later
// value, as the marketplace's clients do; this says that it did.
struct DuplicateKey {
    std::string path; // where the object sits, e.g. apps[3]; empty for the top level
    std::string key;

    bool operator==(const DuplicateKey &) const = default;
};

} // namespace vantor

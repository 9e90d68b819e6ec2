#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantor {

// How large the tree of a binary property list becomes once read, counted
// from its object table without building it. The format lets one object be
// referenced from many places, and the property-list reader copies it at
// every reference: a few hundred bytes can stand for billions of nodes.
class BinaryPlistSize {
public:
    struct Limits {
        uint64_t objects;
        uint64_t bytes; // of texts and data, counted at every copy
        int depth;
    };
    // Far above any real Info.plist (a few thousand objects, a few levels).
    static constexpr Limits infoPlistLimits{100'000, 32 << 20, 256};

    struct Expanded {
        uint64_t objects = 0;
        uint64_t bytes = 0;
    };

    static bool isBinaryPlist(std::string_view bytes);

    // The expanded size, or nullopt when it passes a limit or the object
    // table cannot be followed (offsets out of range, a reference cycle).
    static std::optional<Expanded> measure(std::string_view bytes, const Limits &limits = infoPlistLimits);
};

} // namespace vantor

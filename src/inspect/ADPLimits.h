#pragma once

#include <cstdint>

namespace vantor {

// What unpacking one ADP may cost. The defaults are for real packages;
// tests lower them.
struct ADPLimits {
    // The size of all entries unpacked, as the archive declares it and as
    // unzip really writes it.
    uint64_t unpackedBytes = uint64_t(16) << 30;
    // A manifest is a few kilobytes.
    uint64_t manifestBytes = uint64_t(4) << 20;
};

} // namespace vantor

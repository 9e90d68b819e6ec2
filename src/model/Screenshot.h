#pragma once

#include "JsonValue.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vantor {

struct Screenshot {
    std::string imageURL;
    std::optional<int64_t> width;
    std::optional<int64_t> height;
    JsonObject extraMembers; // members of the file that this record does not know

    bool operator==(const Screenshot &) const = default;
};

} // namespace vantor

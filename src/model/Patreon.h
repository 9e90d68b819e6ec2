/*
 * Holds an optional pledge and currency, and keeps other members beside them in extraMembers.
 */
#pragma once

#include "JsonValue.h"

#include <optional>
#include <string>

namespace vantor {

struct Patreon {
    std::optional<double> pledge;
    std::optional<std::string> currency;
    JsonObject extraMembers;

    bool operator==(const Patreon &) const = default;
};

} // namespace vantor

/*
 * Plain data compared member by member: the order of entitlements counts, that of privacy
 * insertions does not.
 */
#pragma once

#include "JsonValue.h"

#include <map>
#include <string>
#include <vector>

namespace vantor {

struct AppPermissions {
    std::vector<std::string> entitlements;
    std::map<std::string, std::string> privacy; // usage-description key -> reason
    JsonObject extraMembers;

    bool operator==(const AppPermissions &) const = default;
};

} // namespace vantor

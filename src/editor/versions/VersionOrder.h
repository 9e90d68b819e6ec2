#pragma once

#include "AppVersion.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace vantor {

// Orders version texts component by component: "1.10" is newer than "1.9",
// "1" and "1.0" are the same, "2.0b2" is newer than "2.0b1".
namespace VersionOrder {

// Negative when a is older than b, 0 when they are the same, positive when
// newer. Components are split at every "." (empty ones kept; a missing one
// counts as "0") and compared as integers when both are, otherwise with
// digit runs compared by value and other characters by code point.
int compareVersions(std::string_view a, std::string_view b);

// Newest first by version, then by build; equal ones keep their order.
void sortNewestFirst(std::vector<AppVersion> &versions);
// The same order as rows: the version at row i of the sorted list is the one
// at row order[i] now.
std::vector<size_t> newestFirstOrder(const std::vector<AppVersion> &versions);

} // namespace VersionOrder

} // namespace vantor

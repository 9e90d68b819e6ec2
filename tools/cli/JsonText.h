#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantor::cli {

// The command line's JSON output: members and items are given already
// written and are printed in the order given, indented two spaces a level.
using JsonMembers = std::vector<std::pair<std::string, std::string>>;

std::string jsonString(std::string_view text);
std::string jsonObject(const JsonMembers &members, int level);
std::string jsonArray(const std::vector<std::string> &items, int level);

} // namespace vantor::cli

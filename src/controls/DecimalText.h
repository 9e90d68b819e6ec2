#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantor {

// A signed decimal integer as the tables read it: an optional "+" or "-",
// then one or more digits and nothing else, within 64 bits. Anything else
// (spaces, a lone sign, an overflow) gives nothing.
std::optional<int64_t> parseSignedDecimal(std::string_view text);

} // namespace vantor

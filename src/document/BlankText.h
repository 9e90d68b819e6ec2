#pragma once

#include <string_view>

namespace vantor {

// The text without white space and line breaks (any Unicode space or line
// separator) at either end. Bytes that are not valid UTF-8 are kept.
std::string_view trimmedText(std::string_view text);

// Empty once trimmed; an absent optional text counts as blank too.
inline bool isBlank(std::string_view text) { return trimmedText(text).empty(); }

} // namespace vantor

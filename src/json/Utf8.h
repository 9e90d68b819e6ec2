#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vantor {

struct Utf8Char {
    char32_t value;
    size_t length; // bytes
};

// The character whose UTF-8 sequence starts at `at`; nothing when the bytes
// there are not well-formed UTF-8 (a stray or cut-off byte, an overlong form,
// a surrogate, a value past U+10FFFF).
std::optional<Utf8Char> decodeUtf8(std::string_view text, size_t at);

// Where the first byte sequence that is not well-formed UTF-8 starts, or
// text.size() when all of it is.
size_t firstInvalidUtf8(std::string_view text);

} // namespace vantor

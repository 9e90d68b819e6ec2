/*
 * Decodes strict UTF-8 one sequence at a time; the search for the first bad sequence advances by
 * each decoded length, so it stays on character boundaries.
 */
#include "Utf8.h"

#include <cstdint>

namespace vantor {

std::optional<Utf8Char> decodeUtf8(std::string_view text, size_t at)
{
    if (at >= text.size()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size()) return std::nullopt;
    // Drops the length bits of the lead byte: for C3 A9 the mask is 0x1F, leaving 3, and the loop
    // makes 0xE9.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (next & 0x3F);
    }
    // Smallest value per length; C0 80 decodes to 0, below 0x80, and is refused.
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < least[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    return Utf8Char{value, length};
}

size_t firstInvalidUtf8(std::string_view text)
{
    size_t at = 0;
    while (at < text.size()) {
        const auto c = decodeUtf8(text, at);
        if (!c) return at;
        at += c->length;
    }
    return text.size();
}

} // namespace vantor

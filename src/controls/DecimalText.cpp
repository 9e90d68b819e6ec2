/*
 * Takes off the sign, reads the digits as an unsigned magnitude, then checks it against the limit
 * for that sign.
 */
#include "DecimalText.h"

#include <charconv>

namespace vantor {

std::optional<int64_t> parseSignedDecimal(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // Read as a magnitude so that the most negative value still fits.
    uint64_t magnitude = 0;
    // An unsigned read accepts no second sign, so "+-5" fails; "12a" stops before the end and is
    // refused too.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (negative) {
        if (magnitude > uint64_t(INT64_MAX) + 1)
            return std::nullopt;
        // The magnitude 9223372036854775808 does not fit int64_t, so it cannot be converted and
        // negated like the others.
        return magnitude == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -int64_t(magnitude);
    }
    if (magnitude > uint64_t(INT64_MAX))
        return std::nullopt;
    return int64_t(magnitude);
}

} // namespace vantor

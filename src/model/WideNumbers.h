#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// The numbers of a JSON text that the parser cannot hold: integers outside
// 64 bits, numbers past a double's range (123456789012345678901234567890,
// 1e400) and those too close to zero for one (1e-400, which the parser
// takes for 0). They are valid JSON, so such a text is parsed again from a
// copy in which each of them is replaced by a stand-in, an unsigned integer
// that occurs nowhere else in the text; the reader maps a stand-in back to
// the number as written and to its place in the file.
//
// Only a text that the parser refused for a number, or that may hold a
// number too close to zero (mayHoldTinyNumbers), pays for any of this.
class WideNumbers {
public:
    struct Number {
        std::string_view text; // as written, a view into the original text
        size_t offset;         // where it starts there
    };

    // Finds the wide numbers of `text` and makes the copy to parse. False when
    // there is none: the parser refused a number that is not valid JSON.
    bool collect(std::string_view text);

    // The copy with stand-ins, with the parser's padding behind it.
    std::string_view replaced() const { return m_replaced; }
    // The number that a parsed unsigned integer stands in for, or null.
    const Number *find(uint64_t value) const
    {
        return value >= m_base && value - m_base < m_numbers.size() ? &m_numbers[value - m_base] : nullptr;
    }
    std::string_view original() const { return m_original; }
    // Whether collect found any, whose texts point into the original.
    bool holdsAny() const { return !m_numbers.empty(); }
    // Where an offset in the copy lies in the original, for a fault that the
    // second parse finds.
    size_t originalOffset(size_t offsetInReplaced) const;

    // A text this program wrote itself (repaired text) has no place the user
    // could look up: the reader then names only a number's key path.
    void setPlacesShown(bool shown) { m_placesShown = shown; }
    bool placesShown() const { return m_placesShown; }

    // Whether the text has what a number too close to zero for a double
    // needs: an exponent of three digits below zero, or a long run of zeros.
    // Cheap, and never false for a text that holds one.
    static bool mayHoldTinyNumbers(std::string_view text);
    // Whether the number is too close to zero for a double (it is not zero).
    static bool isTiny(const Number &number);
    // The number as a double (zero for a tiny one); false when it lies past
    // a double's range.
    static bool toDouble(const Number &number, double &value);

private:
    std::string_view m_original;
    std::string m_replaced;
    std::vector<Number> m_numbers;
    std::vector<size_t> m_standInAt; // where each number's stand-in starts in the copy
    uint64_t m_base = 0;
    bool m_placesShown = true;
};

} // namespace vantor

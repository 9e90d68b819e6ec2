#include "WideNumbers.h"

#include <cstdint>
#include <cstring>

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <limits>

namespace vantor {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNumberChar(char c) { return isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// A JSON number taken apart: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
struct NumberParts {
    bool negative = false;
    std::string_view integer, fraction, exponent; // exponent with its sign
};

bool split(std::string_view t, NumberParts &parts)
{
    size_t i = 0;
    auto digits = [&] {
        const size_t from = i;
        while (i < t.size() && isDigit(t[i])) ++i;
        return t.substr(from, i - from);
    };
    parts.negative = i < t.size() && t[i] == '-';
    if (parts.negative) ++i;
    if (i < t.size() && t[i] == '0') parts.integer = t.substr(i++, 1);
    else parts.integer = digits();
    if (parts.integer.empty()) return false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        parts.fraction = digits();
        if (parts.fraction.empty()) return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        const size_t from = ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (digits().empty()) return false;
        parts.exponent = t.substr(from, i - from);
    }
    return i == t.size();
}

// Whether a number that a double cannot hold is too large rather than too
// small (which the parser reads as zero): its first significant digit sits
// before the decimal point once the exponent is applied.
bool pastDoubleRange(const NumberParts &parts)
{
    const std::string digits = std::string(parts.integer) + std::string(parts.fraction);
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return false; // zero
    int64_t exponent = 0;
    const bool negativeExponent = !parts.exponent.empty() && parts.exponent[0] == '-';
    for (char c : parts.exponent) {
        if (isDigit(c)) exponent = std::min<int64_t>(exponent * 10 + (c - '0'), int64_t(1) << 40);
    }
    if (negativeExponent) exponent = -exponent;
    return int64_t(parts.integer.size()) - int64_t(first) + exponent > 0;
}

enum class Kind { NotANumber, Held, Wide };

// How the parser takes a number token; `unsignedValue` is set for an integer
// that it holds as an unsigned one (2^63 and up), the range of the stand-ins.
Kind classify(std::string_view token, uint64_t &unsignedValue)
{
    NumberParts parts;
    if (!split(token, parts)) return Kind::NotANumber;
    const char *begin = token.data(), *end = token.data() + token.size();
    if (parts.fraction.empty() && parts.exponent.empty()) {
        if (parts.negative) {
            int64_t value;
            return std::from_chars(begin, end, value).ec == std::errc() ? Kind::Held : Kind::Wide;
        }
        if (std::from_chars(begin, end, unsignedValue).ec != std::errc()) return Kind::Wide;
        return Kind::Held;
    }
    // Past a double's range either way: too large, or so small that the
    // parser would read it as zero and it would be written back as 0.
    double value;
    return std::from_chars(begin, end, value).ec == std::errc() ? Kind::Held : Kind::Wide;
}

size_t digitCount(uint64_t value)
{
    char buffer[24];
    return size_t(std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer);
}

} // namespace

bool WideNumbers::collect(std::string_view text)
{
    m_original = text;
    m_numbers.clear();
    constexpr uint64_t firstStandIn = uint64_t(1) << 63;
    std::vector<uint64_t> held; // unsigned integers of the text in the stand-ins' range
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size(); ++i) {
                if (text[i] == '\\') ++i;
                else if (text[i] == '"') break;
            }
            ++i;
        } else if (c == '-' || isDigit(c)) {
            size_t end = i;
            while (end < text.size() && isNumberChar(text[end])) ++end;
            const std::string_view token = text.substr(i, end - i);
            uint64_t value = 0;
            const Kind kind = classify(token, value);
            if (kind == Kind::Wide) m_numbers.push_back({token, i});
            else if (kind == Kind::Held && value >= firstStandIn) held.push_back(value);
            i = end;
        } else {
            ++i;
        }
    }
    if (m_numbers.empty()) return false;

    // The stand-ins are consecutive integers from m_base that the text does
    // not hold itself.
    std::sort(held.begin(), held.end());
    m_base = firstStandIn;
    for (uint64_t value : held) {
        if (value >= m_base && value - m_base < m_numbers.size()) m_base = value + 1;
    }
    if (m_base > std::numeric_limits<uint64_t>::max() - m_numbers.size()) return false;

    m_replaced.clear();
    m_replaced.reserve(text.size() + m_numbers.size() * 20 + simdjson::SIMDJSON_PADDING);
    m_standInAt.clear();
    size_t copied = 0;
    for (size_t k = 0; k < m_numbers.size(); ++k) {
        m_replaced.append(text.substr(copied, m_numbers[k].offset - copied));
        m_standInAt.push_back(m_replaced.size());
        m_replaced += std::to_string(m_base + k);
        copied = m_numbers[k].offset + m_numbers[k].text.size();
    }
    m_replaced.append(text.substr(copied));
    return true;
}

size_t WideNumbers::originalOffset(size_t offset) const
{
    // The last stand-in that starts at or before the offset.
    const auto after = std::upper_bound(m_standInAt.begin(), m_standInAt.end(), offset);
    if (after == m_standInAt.begin()) return offset;
    const size_t k = size_t(after - m_standInAt.begin()) - 1;
    const size_t standInEnd = m_standInAt[k] + digitCount(m_base + k);
    const Number &number = m_numbers[k];
    if (offset < standInEnd) return number.offset;
    return number.offset + number.text.size() + (offset - standInEnd);
}

bool WideNumbers::mayHoldTinyNumbers(std::string_view text)
{
    // A double holds down to about 4.9e-324: anything closer to zero has an
    // exponent of at least three digits below zero, or hundreds of zeros
    // after the point.
    for (size_t at = text.find('-'); at != std::string_view::npos; at = text.find('-', at + 1)) {
        if (at == 0 || (text[at - 1] != 'e' && text[at - 1] != 'E')) continue;
        if (at + 3 < text.size() && isDigit(text[at + 1]) && isDigit(text[at + 2]) && isDigit(text[at + 3]))
            return true;
    }
    // Sixteen zeros in a row hold eight that start at a multiple of eight
    // from the start: whole words are compared instead of stopping at each
    // of the many single zeros.
    constexpr size_t run = 16;
    uint64_t eightZeros;
    std::memset(&eightZeros, '0', sizeof eightZeros);
    for (size_t at = 0; at + 8 <= text.size(); at += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        if (word != eightZeros) continue;
        size_t from = at, to = at + 8;
        while (from > 0 && text[from - 1] == '0') --from;
        while (to < text.size() && text[to] == '0') ++to;
        if (to - from >= run) return true;
    }
    return false;
}

bool WideNumbers::isTiny(const Number &number)
{
    NumberParts parts;
    double value;
    return split(number.text, parts) && !pastDoubleRange(parts) && (!parts.fraction.empty() || !parts.exponent.empty()) &&
           std::from_chars(number.text.data(), number.text.data() + number.text.size(), value).ec != std::errc();
}

bool WideNumbers::toDouble(const Number &number, double &value)
{
    if (std::from_chars(number.text.data(), number.text.data() + number.text.size(), value).ec == std::errc())
        return true;
    if (!isTiny(number)) return false;
    value = number.text.starts_with('-') ? -0.0 : 0.0;
    return true;
}

} // namespace vantor

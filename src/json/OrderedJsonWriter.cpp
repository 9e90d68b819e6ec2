#include "OrderedJsonWriter.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vantor {

void OrderedJsonWriter::writeInteger(int64_t value)
{
    char buffer[24];
    m_out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void OrderedJsonWriter::writeUnsigned(uint64_t value)
{
    char buffer[24];
    m_out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void OrderedJsonWriter::writeDouble(double value)
{
    // Shortest text that reads back as the same double: 5.0 -> 5, 4.99 -> 4.99.
    // Negative zero is written as 0: "-0" would read back as the integer 0 and
    // the next save would write something else.
    if (value == 0) value = 0;
    char buffer[32];
    char *end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    // A large integral value comes out as a plain integer, which past 64 bits
    // no JSON reader here takes back: write it with an exponent instead.
    if (std::fabs(value) >= 9223372036854775808.0 && std::find_if(buffer, end, [](char c) {
            return c == '.' || c == 'e';
        }) == end) {
        end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    }
    m_out.append(buffer, end);
}

namespace {

// True when one of the eight bytes is a quotation mark, a reverse solidus or
// a control character: the bytes a JSON string cannot hold as they are.
inline bool needsEscape(uint64_t word)
{
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    auto hasByte = [&](uint64_t x, uint64_t b) { uint64_t v = x ^ (ones * b); return (v - ones) & ~v & highs; };
    uint64_t control = (word - ones * 0x20) & ~word & highs;
    return control | hasByte(word, '"') | hasByte(word, '\\');
}

} // namespace

void OrderedJsonWriter::writeString(std::string_view text)
{
    if (m_validateStrings && !simdjson::validate_utf8(text.data(), text.size())) {
        m_out += "\"\"";
        return;
    }
    static const char hex[] = "0123456789abcdef";
    m_out += '"';
    const char *data = text.data();
    size_t size = text.size(), runStart = 0, i = 0;
    while (i < size) {
#ifdef __SSE2__
        if (i + 16 <= size) {
            __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
            // Bytes below 0x20 (compared as signed, so 0x80 and up pass), '"' and '\\'.
            __m128i control = _mm_cmplt_epi8(_mm_xor_si128(chunk, _mm_set1_epi8(char(0x80))),
                                             _mm_set1_epi8(char(0x80 + 0x20)));
            __m128i special = _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('"')),
                                           _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\\')));
            if (_mm_movemask_epi8(_mm_or_si128(control, special)) == 0) {
                i += 16;
                continue;
            }
        }
#endif
        if (i + 8 <= size) {
            uint64_t word;
            std::memcpy(&word, data + i, 8);
            if (!needsEscape(word)) {
                i += 8;
                continue;
            }
        }
        unsigned char c = static_cast<unsigned char>(data[i]);
        if (c >= 0x20 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        m_out.append(data + runStart, i - runStart);
        runStart = ++i;
        switch (c) {
        case '"': m_out += "\\\""; break;
        case '\\': m_out += "\\\\"; break;
        case '\b': m_out += "\\b"; break;
        case '\f': m_out += "\\f"; break;
        case '\n': m_out += "\\n"; break;
        case '\r': m_out += "\\r"; break;
        case '\t': m_out += "\\t"; break;
        default:
            m_out += "\\u00";
            m_out += hex[c >> 4];
            m_out += hex[c & 0xF];
        }
    }
    m_out.append(data + runStart, size - runStart);
    m_out += '"';
}

void OrderedJsonWriter::write(const JsonValue &value, int level)
{
    switch (value.type()) {
    case JsonValue::Type::Null: m_out += "null"; break;
    case JsonValue::Type::Bool: writeBool(value.asBool()); break;
    case JsonValue::Type::Int: writeInteger(value.asInt()); break;
    case JsonValue::Type::UInt: writeUnsigned(value.asUInt()); break;
    case JsonValue::Type::Double: writeDouble(value.asDouble()); break;
    case JsonValue::Type::RawNumber: m_out += value.asRawNumber(); break;
    case JsonValue::Type::String: writeString(value.asString()); break;
    case JsonValue::Type::Array:
        writeArray(value.asArray(), level, [this](const JsonValue &item, int l) { write(item, l); });
        break;
    case JsonValue::Type::Object: {
        std::vector<Member<const JsonValue *>> members;
        members.reserve(value.asObject().size());
        for (const auto &[key, member] : value.asObject()) members.push_back({key, &member});
        writeObject(members, level, [this](const auto &m, int l) { write(*m.value, l); });
        break;
    }
    }
}

} // namespace vantor

#include "BlankText.h"

#include <QChar>

#include <cstdint>

namespace vantor {

namespace {

// Decodes the UTF-8 sequence of `length` bytes at `p`; returns false when it
// is not a well-formed sequence.
bool decode(const unsigned char *p, size_t length, char32_t &out)
{
    if (length == 1) {
        if (p[0] >= 0x80) return false;
        out = p[0];
        return true;
    }
    unsigned lead = p[0];
    char32_t value;
    if (length == 2 && (lead & 0xE0) == 0xC0) value = lead & 0x1F;
    else if (length == 3 && (lead & 0xF0) == 0xE0) value = lead & 0x0F;
    else if (length == 4 && (lead & 0xF8) == 0xF0) value = lead & 0x07;
    else return false;
    for (size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return false;
        value = (value << 6) | (p[i] & 0x3F);
    }
    out = value;
    return true;
}

size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

bool isSpaceAt(const unsigned char *p, size_t length)
{
    char32_t c;
    return decode(p, length, c) && QChar::isSpace(c);
}

} // namespace

std::string_view trimmedText(std::string_view text)
{
    auto bytes = reinterpret_cast<const unsigned char *>(text.data());
    size_t begin = 0, end = text.size();
    while (begin < end) {
        size_t length = sequenceLength(bytes[begin]);
        if (length == 0 || begin + length > end || !isSpaceAt(bytes + begin, length)) break;
        begin += length;
    }
    while (end > begin) {
        size_t start = end - 1;
        while (start > begin && end - start < 4 && (bytes[start] & 0xC0) == 0x80) --start;
        if (sequenceLength(bytes[start]) != end - start || !isSpaceAt(bytes + start, end - start)) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

} // namespace vantor

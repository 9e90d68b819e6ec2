#include "BlankText.h"

#include "Utf8.h"

#include <QChar>

namespace vantor {

namespace {

bool isSpaceAt(std::string_view text, size_t at, size_t length)
{
    const auto c = decodeUtf8(text, at);
    return c && c->length == length && QChar::isSpace(c->value);
}

} // namespace

std::string_view trimmedText(std::string_view text)
{
    // Most texts begin and end with a visible ASCII character: then there is
    // nothing to trim, and nothing is decoded.
    if (!text.empty()) {
        const auto first = static_cast<unsigned char>(text.front()), last = static_cast<unsigned char>(text.back());
        if (first < 0x80 && last < 0x80 && !QChar::isSpace(first) && !QChar::isSpace(last)) return text;
    }
    size_t begin = 0, end = text.size();
    while (begin < end) {
        const auto c = decodeUtf8(text.substr(0, end), begin);
        if (!c || !QChar::isSpace(c->value)) break;
        begin += c->length;
    }
    while (end > begin) {
        // The last character starts at most three continuation bytes back.
        size_t start = end - 1;
        while (start > begin && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        if (!isSpaceAt(text.substr(0, end), start, end - start)) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

} // namespace vantor

/*
 * Rebuilds a text one UTF-8 sequence at a time. Both public functions measure the sequence at the
 * current position; length 0 means the byte there is malformed, so it is replaced and the scan
 * resumes one byte later.
 */
#include "PrintableText.h"

#include "Utf8.h"

#include <cstdint>

namespace vantor {

namespace {

// The length of the well-formed UTF-8 sequence at text[i], or 0.
size_t sequenceLength(std::string_view text, size_t i)
{
    const std::optional<Utf8Char> c = decodeUtf8(text, i);
    return c ? c->length : 0;
}

// Takes the highest digit first: 0x9B with 4 digits gives 009b.
void appendHex(std::string &out, const char *prefix, unsigned value, int digits)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += hex[(value >> shift) & 0xF];
}

} // namespace

std::string printableText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const uint8_t c = uint8_t(text[i]);
        const size_t length = sequenceLength(text, i);
        // Has to come before the C1 test: a cut-off 0xC2 ends here, so text[i + 1] exists there.
        if (length == 0) {
            appendHex(out, "\\x", c, 2);
            ++i;
        } else if (c == '\n') {
            out += "\\n";
            ++i;
        } else if (c == '\t') {
            out += "\\t";
            ++i;
        } else if (c == '\r') {
            out += "\\r";
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            appendHex(out, "\\x", c, 2);
            ++i;
        } else if (c == 0xC2 && uint8_t(text[i + 1]) < 0xA0) { // U+0080 to U+009F
            appendHex(out, "\\u", 0x80u | (uint8_t(text[i + 1]) & 0x3F), 4);
            i += 2;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string withReplacementCharacters(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t length = sequenceLength(text, i);
        if (length == 0) {
            // One U+FFFD per malformed byte, so a cut-off E2 82 becomes two.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

} // namespace vantor

/*
 * Converts an app's permissions between stored form and the plain text a user edits, in both
 * directions. Parsing cuts the text into non-empty lines, then trims them, and for privacy entries
 * also splits them at "=". Lines that don't fit are dropped silently, so text being edited need
 * not be well formed.
 */
#include "PermissionsText.h"

#include "BlankText.h"

#include <optional>
#include <string_view>

namespace vantor {

namespace {

// The views point into the caller's text, which must outlive them. "a\n\nb" gives "a" and "b". The
// last line needs no newline: its end is the text's size, so the next start lies past it and ends
// the loop.
std::vector<std::string_view> nonEmptyLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// At most two pieces at an "=", never an empty one: "=" signs that would end
// an empty piece are skipped, and an empty rest is no piece.
std::vector<std::string_view> splitAtEquals(std::string_view line)
{
    // "a=b=c" gives "a" and "b=c", so a reason may contain "=". "=a=b" gives "a" and "b".
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '=') continue;
        if (i == start) {
            start = i + 1;
            continue;
        }
        pieces.push_back(line.substr(start, i - start));
        if (i + 1 < line.size()) pieces.push_back(line.substr(i + 1));
        return pieces;
    }
    if (start < line.size()) pieces.push_back(line.substr(start));
    return pieces;
}

} // namespace

std::string PermissionsText::entitlementsText(const std::vector<std::string> &entitlements)
{
    std::string text;
    for (size_t i = 0; i < entitlements.size(); ++i) {
        if (i > 0) text += '\n';
        text += entitlements[i];
    }
    return text;
}

std::vector<std::string> PermissionsText::parseEntitlements(const std::string &text)
{
    std::vector<std::string> entitlements;
    for (std::string_view line : nonEmptyLines(text)) {
        const std::string_view trimmed = trimmedText(line);
        if (!trimmed.empty()) entitlements.emplace_back(trimmed);
    }
    return entitlements;
}

std::string PermissionsText::privacyText(const std::map<std::string, std::string> &privacy)
{
    std::string text;
    for (const auto &[key, reason] : privacy) {
        if (!text.empty()) text += '\n';
        text += key + " = " + reason;
    }
    return text;
}

std::map<std::string, std::string> PermissionsText::parsePrivacy(const std::string &text)
{
    std::map<std::string, std::string> privacy;
    for (std::string_view line : nonEmptyLines(text)) {
        const auto pieces = splitAtEquals(line);
        // "key=" yields one piece and is dropped, while "key = " keeps a blank second piece and
        // stores an empty reason, so an entry with an empty reason survives privacyText and back.
        if (pieces.size() != 2) continue;
        privacy[std::string(trimmedText(pieces[0]))] = std::string(trimmedText(pieces[1]));
    }
    return privacy;
}

} // namespace vantor

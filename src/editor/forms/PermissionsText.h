#pragma once

#include <map>
#include <string>
#include <vector>

namespace vantor {

// The app form's two permission texts: entitlements one per line, privacy
// usage descriptions as "key = reason" lines.
class PermissionsText {
public:
    PermissionsText() = delete;

    static std::string entitlementsText(const std::vector<std::string> &entitlements);
    // Non-blank lines, trimmed, in order, duplicates kept.
    static std::vector<std::string> parseEntitlements(const std::string &text);

    // One line per entry, sorted by key (by code point, not by locale).
    static std::string privacyText(const std::map<std::string, std::string> &privacy);
    // Lines that give a key and a reason around an "="; a later key wins.
    static std::map<std::string, std::string> parsePrivacy(const std::string &text);
};

} // namespace vantor

#include "InspectJson.h"

#include "OrderedJsonWriter.h"

#include <optional>
#include <utility>
#include <vector>

namespace vantor::cli {

namespace {

std::string jsonText(std::string_view text)
{
    std::string out;
    OrderedJsonWriter(out).writeString(text);
    return out;
}

// Members are given already rendered, in the order they are written.
std::string object(const std::vector<std::pair<std::string, std::string>> &members, int level)
{
    if (members.empty()) return "{}";
    const std::string inner(size_t(level + 1) * 2, ' ');
    std::string out = "{\n";
    for (size_t i = 0; i < members.size(); ++i) {
        out += inner + jsonText(members[i].first) + ": " + members[i].second;
        out += i + 1 < members.size() ? ",\n" : "\n";
    }
    out += std::string(size_t(level) * 2, ' ') + "}";
    return out;
}

} // namespace

std::string ipaMetadataJson(const IPAMetadata &metadata)
{
    std::vector<std::pair<std::string, std::string>> privacy;
    for (const auto &[key, text] : metadata.privacy) privacy.emplace_back(key, jsonText(text));
    std::vector<std::pair<std::string, std::string>> members{
        {"bundleIdentifier", jsonText(metadata.bundleIdentifier)},
        {"name", jsonText(metadata.name)},
        {"version", jsonText(metadata.version)},
        {"buildVersion", jsonText(metadata.buildVersion)},
    };
    if (metadata.minOSVersion) members.emplace_back("minOSVersion", jsonText(*metadata.minOSVersion));
    members.emplace_back("sizeBytes", std::to_string(metadata.sizeBytes));
    members.emplace_back("privacy", object(privacy, 1));
    return object(members, 0) + "\n";
}

std::string adpMetadataJson(const ADPMetadata &metadata)
{
    std::vector<std::pair<std::string, std::string>> members{
        {"shortVersionString", jsonText(metadata.shortVersionString)},
        {"bundleVersion", jsonText(metadata.bundleVersion)},
    };
    if (metadata.minOSVersion) members.emplace_back("minOSVersion", jsonText(*metadata.minOSVersion));
    members.emplace_back("sizeBytes", std::to_string(metadata.sizeBytes));
    members.emplace_back("unzippedDirectory", jsonText(metadata.unzippedDirectory.string()));
    return object(members, 0) + "\n";
}

} // namespace vantor::cli

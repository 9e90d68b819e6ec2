/*
 * Turns the records of the two inspectors into JSON text ready to print. Each function first
 * writes its values as finished JSON, collects the pairs in the order they are to appear and lets
 * jsonObject join them. A member's place in the output is therefore the place of its line here.
 */
#include "InspectJson.h"

#include "JsonText.h"

namespace vantor::cli {

std::string ipaMetadataJson(const IPAMetadata &metadata)
{
    JsonMembers privacy;
    for (const auto &[key, text] : metadata.privacy) privacy.emplace_back(key, jsonString(text));
    JsonMembers members{
        {"bundleIdentifier", jsonString(metadata.bundleIdentifier)},
        {"name", jsonString(metadata.name)},
        {"version", jsonString(metadata.version)},
        {"buildVersion", jsonString(metadata.buildVersion)},
    };
    if (metadata.minOSVersion) members.emplace_back("minOSVersion", jsonString(*metadata.minOSVersion));
    members.emplace_back("sizeBytes", std::to_string(metadata.sizeBytes));
    // The object is a member of the level 0 object below, so it is written at level 1 to be
    // indented to match.
    members.emplace_back("privacy", jsonObject(privacy, 1));
    return jsonObject(members, 0) + "\n";
}

std::string adpMetadataJson(const ADPMetadata &metadata)
{
    JsonMembers members{
        {"shortVersionString", jsonString(metadata.shortVersionString)},
        {"bundleVersion", jsonString(metadata.bundleVersion)},
    };
    if (metadata.minOSVersion) members.emplace_back("minOSVersion", jsonString(*metadata.minOSVersion));
    members.emplace_back("sizeBytes", std::to_string(metadata.sizeBytes));
    members.emplace_back("unzippedDirectory", jsonString(metadata.unzippedDirectory.string()));
    return jsonObject(members, 0) + "\n";
}

} // namespace vantor::cli

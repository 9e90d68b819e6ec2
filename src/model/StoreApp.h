#pragma once

#include "AppPermissions.h"
#include "AppVersion.h"
#include "JsonValue.h"
#include "Patreon.h"
#include "Screenshots.h"

#include <QUuid>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

struct StoreApp {
    StoreApp() = default;
    // An app read only to be written out again at once, which nothing tells
    // apart from the others: drawing a random identity for it costs more
    // than reading it.
    struct Passing {};
    explicit StoreApp(Passing) : id() {}

    QUuid id = QUuid::createUuid(); // in-memory identity, never read or written
    std::string name;
    std::string bundleIdentifier;
    std::optional<std::string> marketplaceID;
    // The file said "marketplaceID": null. The key alone makes a source
    // Tesk, so a Tesk source writes it back as null while no ID is set.
    bool marketplaceIDNull = false;
    std::string developerName;
    std::optional<std::string> subtitle;
    std::string localizedDescription;
    std::string iconURL;
    std::optional<std::string> tintColor;
    std::optional<std::string> category;
    std::optional<Screenshots> screenshots;
    std::vector<AppVersion> versions;
    AppPermissions appPermissions;
    std::optional<Patreon> patreon;
    JsonObject extraMembers;

    static constexpr std::array<std::string_view, 8> knownCategories{
        "developer", "entertainment", "games", "lifestyle",
        "other", "photo-video", "social", "utilities"};

    // A fresh app as the editor adds it: "New App" with one default version.
    static StoreApp makeNew();

    bool operator==(const StoreApp &) const = default;
};

} // namespace vantor

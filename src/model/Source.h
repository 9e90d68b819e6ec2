#pragma once

#include "DuplicateKey.h"
#include "JsonValue.h"
#include "NewsItem.h"
#include "StoreApp.h"

#include <optional>
#include <string>
#include <vector>

namespace vantor {

// The whole document.
struct Source {
    std::string name;
    std::optional<std::string> subtitle;
    std::optional<std::string> description;
    std::optional<std::string> iconURL;
    std::optional<std::string> headerURL;
    std::optional<std::string> website;
    std::optional<std::string> fediUsername;
    std::optional<std::string> patreonURL;
    std::optional<std::string> tintColor;
    std::optional<std::vector<std::string>> featuredApps;
    std::vector<StoreApp> apps;
    std::optional<std::vector<NewsItem>> news;
    JsonObject extraMembers;
    // Keys the file named twice in one object, in file order; never written.
    std::vector<DuplicateKey> duplicateKeys;

    // The document a new window starts with.
    static Source makeDefault();

    bool operator==(const Source &) const = default;
};

} // namespace vantor

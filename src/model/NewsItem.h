/*
 * Holds one news entry as plain values, with absent optional keys left empty.
 */
#pragma once

#include "JsonValue.h"

#include <QUuid>

#include <optional>
#include <string>

namespace vantor {

struct NewsItem {
    QUuid id = QUuid::createUuid(); // in-memory identity, never read or written
    std::string title;
    std::string identifier;
    std::optional<std::string> caption;
    std::string date;
    std::optional<std::string> tintColor;
    std::optional<std::string> imageURL;
    std::optional<bool> notify;
    std::optional<std::string> url;
    std::optional<std::string> appID;
    JsonObject extraMembers;

    // Compares id too: a copy equals its original, but two separately created items with the same
    // text differ.
    bool operator==(const NewsItem &) const = default;
};

} // namespace vantor

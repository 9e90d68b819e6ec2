#pragma once

#include "AppPermissions.h"
#include "AppVersion.h"
#include "NewsItem.h"
#include "OrderedJsonWriter.h"
#include "Patreon.h"
#include "Screenshot.h"
#include "Source.h"
#include "StoreApp.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace vantor {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

// One key of a record and the member it holds. A key whose member is optional
// may be missing or null; every other key is required.
template <typename Record, typename Value>
struct RecordKey {
    using Type = Value;
    std::string_view name;
    Value Record::*member;
    bool teskOnly = false; // left out of Wend sources
    static constexpr bool required = !IsOptional<Value>::value;
};

template <typename Record, typename Value>
constexpr RecordKey<Record, Value> key(std::string_view name, Value Record::*member)
{
    return {name, member, false};
}

template <typename Record, typename Value>
constexpr RecordKey<Record, Value> teskKey(std::string_view name, Value Record::*member)
{
    return {name, member, true};
}

// The keys of each record, in the order they are written. Reading, writing
// and the key order of the ordered writer all take them from here. An object
// that holds the `signature` key is written in this order even when it is
// not the record (a kept member, a map); records without a signature are
// written with their keys ascending.
template <typename Record>
struct RecordKeys;

template <>
struct RecordKeys<Source> {
    static constexpr std::string_view signature = "apps";
    static constexpr auto list = std::tuple{
        key("name", &Source::name),
        key("subtitle", &Source::subtitle),
        key("description", &Source::description),
        key("iconURL", &Source::iconURL),
        key("headerURL", &Source::headerURL),
        key("website", &Source::website),
        teskKey("fediUsername", &Source::fediUsername),
        key("patreonURL", &Source::patreonURL),
        key("tintColor", &Source::tintColor),
        key("featuredApps", &Source::featuredApps),
        key("news", &Source::news),
        key("apps", &Source::apps),
    };
};

template <>
struct RecordKeys<StoreApp> {
    static constexpr std::string_view signature = "bundleIdentifier";
    static constexpr auto list = std::tuple{
        key("name", &StoreApp::name),
        key("bundleIdentifier", &StoreApp::bundleIdentifier),
        teskKey("marketplaceID", &StoreApp::marketplaceID),
        key("developerName", &StoreApp::developerName),
        key("subtitle", &StoreApp::subtitle),
        key("localizedDescription", &StoreApp::localizedDescription),
        key("iconURL", &StoreApp::iconURL),
        key("tintColor", &StoreApp::tintColor),
        key("category", &StoreApp::category),
        key("screenshots", &StoreApp::screenshots),
        key("versions", &StoreApp::versions),
        key("appPermissions", &StoreApp::appPermissions),
        key("patreon", &StoreApp::patreon),
    };
};

template <>
struct RecordKeys<AppVersion> {
    static constexpr std::string_view signature = "buildVersion";
    static constexpr auto list = std::tuple{
        key("version", &AppVersion::version),
        key("buildVersion", &AppVersion::buildVersion),
        key("marketingVersion", &AppVersion::marketingVersion),
        key("date", &AppVersion::date),
        key("downloadURL", &AppVersion::downloadURL),
        key("size", &AppVersion::size),
        key("minOSVersion", &AppVersion::minOSVersion),
        key("maxOSVersion", &AppVersion::maxOSVersion),
        key("localizedDescription", &AppVersion::localizedDescription),
        teskKey("assetURLs", &AppVersion::assetURLs),
    };
};

template <>
struct RecordKeys<NewsItem> {
    static constexpr std::string_view signature = "identifier";
    static constexpr auto list = std::tuple{
        key("title", &NewsItem::title),
        key("identifier", &NewsItem::identifier),
        key("caption", &NewsItem::caption),
        key("date", &NewsItem::date),
        key("tintColor", &NewsItem::tintColor),
        key("imageURL", &NewsItem::imageURL),
        key("notify", &NewsItem::notify),
        key("url", &NewsItem::url),
        key("appID", &NewsItem::appID),
    };
};

template <>
struct RecordKeys<AppPermissions> {
    static constexpr std::string_view signature = "entitlements";
    static constexpr auto list = std::tuple{
        key("entitlements", &AppPermissions::entitlements),
        key("privacy", &AppPermissions::privacy),
    };
};

template <>
struct RecordKeys<Screenshot> {
    static constexpr std::string_view signature = "imageURL";
    static constexpr auto list = std::tuple{
        key("imageURL", &Screenshot::imageURL),
        key("width", &Screenshot::width),
        key("height", &Screenshot::height),
    };
};

template <>
struct RecordKeys<Patreon> {
    static constexpr std::string_view signature = {};
    static constexpr auto list = std::tuple{
        key("currency", &Patreon::currency),
        key("pledge", &Patreon::pledge),
    };
};

template <typename Record>
concept KeyedRecord = requires { RecordKeys<Record>::list; };

template <typename Record>
inline constexpr size_t keyCount = std::tuple_size_v<std::remove_const_t<decltype(RecordKeys<Record>::list)>>;

// Calls f(key, index) for each key in written order.
template <typename Record, typename F>
constexpr void forEachKey(F &&f)
{
    std::apply(
        [&](const auto &...keys) {
            size_t index = 0;
            (f(keys, index++), ...);
        },
        RecordKeys<Record>::list);
}

// Calls f(key, index) for the key called `name`; false when there is none.
template <typename Record, typename F>
bool withKeyNamed(std::string_view name, F &&f)
{
    return std::apply(
        [&](const auto &...keys) {
            size_t index = 0;
            return ((keys.name == name ? (f(keys, index), true) : (++index, false)) || ...);
        },
        RecordKeys<Record>::list);
}

// Calls f(key) for the key at `index`.
template <typename Record, typename F>
void withKeyAt(size_t index, F &&f)
{
    std::apply(
        [&](const auto &...keys) {
            size_t i = 0;
            (void)((i++ == index ? (f(keys), true) : false) || ...);
        },
        RecordKeys<Record>::list);
}

template <typename Record>
constexpr std::array<std::string_view, keyCount<Record>> keyNames()
{
    std::array<std::string_view, keyCount<Record>> names{};
    forEachKey<Record>([&](const auto &key, size_t index) { names[index] = key.name; });
    return names;
}

// The names of the record's required text keys, in written order.
template <typename Record>
constexpr auto requiredTextKeys()
{
    constexpr auto isRequiredText = [](const auto &key) {
        return key.required && std::is_same_v<typename std::decay_t<decltype(key)>::Type, std::string>;
    };
    constexpr size_t count = [&] {
        size_t n = 0;
        forEachKey<Record>([&](const auto &key, size_t) { n += isRequiredText(key); });
        return n;
    }();
    std::array<std::string_view, count> names{};
    size_t at = 0;
    forEachKey<Record>([&](const auto &key, size_t) {
        if (isRequiredText(key)) names[at++] = key.name;
    });
    return names;
}

// The key orders of the ordered writer: the records' own, then the device
// keys of screenshots, first match wins.
const std::vector<Schema> &recordSchemas();

} // namespace vantor

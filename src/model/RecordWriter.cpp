#include "RecordWriter.h"

#include <cmath>

namespace vantor {

namespace {

struct EncodeFailure {
    std::string message;
};

// Kept members go in first so that a field of the record always wins.
JsonObject startObject(const JsonObject &extra) { return extra; }

void put(JsonObject &o, const char *key, const std::string &value) { o.insert_or_assign(key, value); }

void put(JsonObject &o, const char *key, const std::optional<std::string> &value)
{
    if (value) o.insert_or_assign(key, *value);
}

JsonValue stringList(const std::vector<std::string> &list)
{
    JsonArray array;
    array.reserve(list.size());
    for (const std::string &s : list) array.emplace_back(s);
    return array;
}

JsonValue stringMap(const std::map<std::string, std::string> &map)
{
    JsonObject object;
    for (const auto &[key, value] : map) object.emplace_hint(object.end(), key, value);
    return object;
}

JsonValue screenshot(const Screenshot &shot)
{
    if (!shot.width && !shot.height && shot.extraMembers.empty()) return shot.imageURL;
    JsonObject o = startObject(shot.extraMembers);
    put(o, "imageURL", shot.imageURL);
    if (shot.width) o.insert_or_assign("width", *shot.width);
    if (shot.height) o.insert_or_assign("height", *shot.height);
    return o;
}

JsonValue screenshotList(const std::vector<Screenshot> &list)
{
    JsonArray array;
    array.reserve(list.size());
    for (const Screenshot &shot : list) array.push_back(screenshot(shot));
    return array;
}

JsonValue screenshots(const Screenshots &shots)
{
    if (shots.isStandard()) return screenshotList(shots.standardList());
    JsonObject o;
    for (const auto &[device, list] : shots.deviceMap()) o.emplace_hint(o.end(), device, screenshotList(list));
    return o;
}

JsonValue permissions(const AppPermissions &p)
{
    JsonObject o = startObject(p.extraMembers);
    o.insert_or_assign("entitlements", stringList(p.entitlements));
    o.insert_or_assign("privacy", stringMap(p.privacy));
    return o;
}

JsonValue patreon(const Patreon &p, const std::string &appName)
{
    JsonObject o = startObject(p.extraMembers);
    if (p.pledge) {
        if (!std::isfinite(*p.pledge))
            throw EncodeFailure{"The pledge amount of \"" + appName + "\" is not a finite number."};
        o.insert_or_assign("pledge", *p.pledge);
    }
    put(o, "currency", p.currency);
    return o;
}

JsonValue newsItem(const NewsItem &n)
{
    JsonObject o = startObject(n.extraMembers);
    put(o, "title", n.title);
    put(o, "identifier", n.identifier);
    put(o, "caption", n.caption);
    put(o, "date", n.date);
    put(o, "tintColor", n.tintColor);
    put(o, "imageURL", n.imageURL);
    if (n.notify) o.insert_or_assign("notify", *n.notify);
    put(o, "url", n.url);
    put(o, "appID", n.appID);
    return o;
}

JsonValue version(const AppVersion &v, bool teskFields)
{
    JsonObject o = startObject(v.extraMembers);
    put(o, "version", v.version);
    put(o, "buildVersion", v.buildVersion);
    put(o, "marketingVersion", v.marketingVersion);
    put(o, "date", v.date);
    put(o, "localizedDescription", v.localizedDescription);
    put(o, "downloadURL", v.downloadURL);
    o.insert_or_assign("size", v.size);
    if (teskFields && v.assetURLs) o.insert_or_assign("assetURLs", stringMap(*v.assetURLs));
    put(o, "minOSVersion", v.minOSVersion);
    put(o, "maxOSVersion", v.maxOSVersion);
    return o;
}

JsonValue app(const StoreApp &a, bool teskFields)
{
    JsonObject o = startObject(a.extraMembers);
    put(o, "name", a.name);
    put(o, "bundleIdentifier", a.bundleIdentifier);
    if (teskFields) put(o, "marketplaceID", a.marketplaceID);
    put(o, "developerName", a.developerName);
    put(o, "subtitle", a.subtitle);
    put(o, "localizedDescription", a.localizedDescription);
    put(o, "iconURL", a.iconURL);
    put(o, "tintColor", a.tintColor);
    put(o, "category", a.category);
    if (a.screenshots) o.insert_or_assign("screenshots", screenshots(*a.screenshots));
    JsonArray versions;
    versions.reserve(a.versions.size());
    for (const AppVersion &v : a.versions) versions.push_back(version(v, teskFields));
    o.insert_or_assign("versions", std::move(versions));
    o.insert_or_assign("appPermissions", permissions(a.appPermissions));
    if (a.patreon) o.insert_or_assign("patreon", patreon(*a.patreon, a.name));
    return o;
}

JsonValue source(const Source &s, bool teskFields)
{
    JsonObject o = startObject(s.extraMembers);
    put(o, "name", s.name);
    put(o, "subtitle", s.subtitle);
    put(o, "description", s.description);
    put(o, "iconURL", s.iconURL);
    put(o, "headerURL", s.headerURL);
    put(o, "website", s.website);
    if (teskFields) put(o, "fediUsername", s.fediUsername);
    put(o, "patreonURL", s.patreonURL);
    put(o, "tintColor", s.tintColor);
    if (s.featuredApps) o.insert_or_assign("featuredApps", stringList(*s.featuredApps));
    JsonArray apps;
    apps.reserve(s.apps.size());
    for (const StoreApp &a : s.apps) apps.push_back(app(a, teskFields));
    o.insert_or_assign("apps", std::move(apps));
    if (s.news) {
        JsonArray news;
        news.reserve(s.news->size());
        for (const NewsItem &n : *s.news) news.push_back(newsItem(n));
        o.insert_or_assign("news", std::move(news));
    }
    return o;
}

} // namespace

Result<JsonValue, SourceEncodeError> RecordWriter::write(const Source &s) const
{
    try {
        return source(s, writesTeskFields());
    } catch (const EncodeFailure &f) {
        return SourceEncodeError(f.message);
    }
}

Result<JsonValue, SourceEncodeError> RecordWriter::write(const StoreApp &a) const
{
    try {
        return app(a, writesTeskFields());
    } catch (const EncodeFailure &f) {
        return SourceEncodeError(f.message);
    }
}

JsonValue RecordWriter::write(const AppVersion &v) const { return version(v, writesTeskFields()); }

JsonValue RecordWriter::write(const std::vector<AppVersion> &versions) const
{
    JsonArray array;
    array.reserve(versions.size());
    for (const AppVersion &v : versions) array.push_back(version(v, writesTeskFields()));
    return array;
}

} // namespace vantor

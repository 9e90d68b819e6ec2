/*
 * Gathers the web addresses of a source into a list of links, each with a path to its field, and
 * resolves such paths back to values. The collection walks the source's own fields, then each
 * app's icon, screenshots and versions, then the news, and stores each distinct address once for
 * links to share. It also records display names, so that a link's place can be told without the
 * source. The paths built while collecting and those parsed by valueAt must keep the same form.
 */
#include "SourceLinks.h"

#include "BlankText.h"
#include "QtText.h"

#include <QCoreApplication>

#include <string_view>
#include <unordered_map>

namespace vantor {

namespace {

std::string text(const char *message) { return toUtf8(QCoreApplication::translate("SourceLinks", message)); }
// All texts go into one arg() call, which fills the places in a single pass; chained calls would
// also replace a "%2" that happens to stand in an app's name.
template <typename... Texts>
std::string text(const char *message, const Texts &...texts)
{
    return toUtf8(QCoreApplication::translate("SourceLinks", message).arg(toQString(texts)...));
}

class Collector {
public:
    SourceLinks links;

    void add(const std::string &address, SourceLink link)
    {
        // Keys point into the source, which outlives the collection.
        auto [it, added] = m_index.try_emplace(std::string_view(address), links.addresses.size());
        // The index was taken from the list's size before this push, so it names the new entry. A
        // repeated address adds no entry, and its link gets the index of the first one.
        if (added) links.addresses.push_back(address);
        link.address = it->second;
        links.links.push_back(std::move(link));
    }

    void reserve(std::size_t count)
    {
        links.links.reserve(count);
        m_index.reserve(count);
    }

private:
    std::unordered_map<std::string_view, std::size_t> m_index;
};

// The prefix is "screenshots" for a standard list or "screenshots.DEVICE" for a device's, giving
// paths such as "screenshots[0].imageURL", which valueAt reads back.
void addScreenshots(Collector &collector, const std::vector<Screenshot> &list, const std::string &prefix, int appIndex)
{
    for (std::size_t s = 0; s < list.size(); ++s) {
        SourceLink link;
        link.path = prefix + '[' + std::to_string(s) + "].imageURL";
        link.image = true;
        link.appIndex = appIndex;
        link.findingField = FindingField::AppScreenshots;
        collector.add(list[s].imageURL, std::move(link));
    }
}

// "NAME[INDEX].REST": the index and the rest, when `path` starts that way.
bool takeIndexed(std::string_view &path, std::string_view name, std::size_t &index)
{
    // "versions[12].downloadURL" with the name "versions" gives 12 and leaves "downloadURL". An
    // empty name is allowed and matches a path that starts with "[". On failure the path is
    // unchanged, so the caller can try another name, but the index may have been overwritten.
    if (path.substr(0, name.size()) != name || path.size() <= name.size() || path[name.size()] != '[')
        return false;
    const std::size_t close = path.find("].", name.size());
    if (close == std::string_view::npos || close == name.size() + 1) return false;
    index = 0;
    for (std::size_t i = name.size() + 1; i < close; ++i) {
        if (path[i] < '0' || path[i] > '9') return false;
        index = index * 10 + std::size_t(path[i] - '0');
    }
    path.remove_prefix(close + 2);
    return true;
}

// Points into the optional itself, so the pointer lasts no longer than the value it holds.
const std::string *present(const std::optional<std::string> &value) { return value ? &*value : nullptr; }

} // namespace

std::string_view SourceLink::field() const
{
    // A version's "versions[3].downloadURL" gives "downloadURL"; a screenshot's path stays whole,
    // index included. The result is a view into the link's path and must not outlive it. Version
    // and news links need a path containing "].".
    const std::string_view whole(path);
    if (versionIndex >= 0 || newsIndex >= 0) return whole.substr(whole.find("].") + 2);
    return whole;
}

std::string SourceLinks::place(const SourceLink &link) const
{
    // News is checked first because news links are built without an app index. The indices refer
    // to the name lists filled by the same collection, so a link must be passed to the SourceLinks
    // it came from.
    if (link.newsIndex >= 0) return newsPlaces[static_cast<std::size_t>(link.newsIndex)];
    if (link.appIndex < 0) return text(QT_TRANSLATE_NOOP("SourceLinks", "Source"));
    const std::string &app = appPlaces[static_cast<std::size_t>(link.appIndex)];
    if (link.versionIndex < 0) return app;
    const auto &version =
        versionNames[static_cast<std::size_t>(link.appIndex)][static_cast<std::size_t>(link.versionIndex)];
    return text(QT_TRANSLATE_NOOP("SourceLinks", "%1 %2 (%3)"), app, version.first, version.second);
}

// A negative app index selects the source's own fields and news. Null means that the path is
// unknown, the field is absent or an index is past the end, as can happen when the source has
// changed since the path was made. Otherwise the pointer leads into the source and holds only
// while that field stays in place.
const std::string *SourceLinks::valueAt(const Source &source, int appIndex, std::string_view path)
{
    std::size_t index = 0;
    if (appIndex < 0) {
        if (path == "iconURL") return present(source.iconURL);
        if (path == "headerURL") return present(source.headerURL);
        if (path == "website") return present(source.website);
        if (path == "patreonURL") return present(source.patreonURL);
        if (source.news && takeIndexed(path, "news", index) && index < source.news->size()) {
            const NewsItem &item = (*source.news)[index];
            if (path == "imageURL") return present(item.imageURL);
            if (path == "url") return present(item.url);
        }
        return nullptr;
    }
    if (static_cast<std::size_t>(appIndex) >= source.apps.size()) return nullptr;
    const StoreApp &app = source.apps[static_cast<std::size_t>(appIndex)];
    if (path == "iconURL") return &app.iconURL;
    if (takeIndexed(path, "versions", index))
        return index < app.versions.size() && path == "downloadURL" ? &app.versions[index].downloadURL : nullptr;
    if (!app.screenshots || path.substr(0, 11) != "screenshots") return nullptr;
    const std::vector<Screenshot> *list = nullptr;
    if (app.screenshots->isStandard()) {
        list = &app.screenshots->standardList();
        if (!takeIndexed(path, "screenshots", index)) return nullptr;
    } else {
        // "screenshots.DEVICE[N].imageURL"; a device key may hold anything, so
        // its end is the last "[".
        if (path.substr(0, 12) != "screenshots.") return nullptr;
        // For "screenshots.a[b][1].imageURL" the last "[" is at 16, so the device is "a[b]", and
        // "[1].imageURL" is left for takeIndexed with an empty name.
        const std::size_t open = path.rfind('[');
        if (open == std::string_view::npos || open < 12) return nullptr;
        const auto &map = app.screenshots->deviceMap();
        const auto device = map.find(std::string(path.substr(12, open - 12)));
        if (device == map.end()) return nullptr;
        list = &device->second;
        path.remove_prefix(open);
        if (!takeIndexed(path, "", index)) return nullptr;
    }
    return index < list->size() && path == "imageURL" ? &(*list)[index].imageURL : nullptr;
}

SourceLinks SourceLinks::of(const Source &source)
{
    Collector collector;
    SourceLinks &links = collector.links;
    const auto sourceField = [&](const std::optional<std::string> &value, const char *key, bool image,
                                 FindingField field) {
        // An absent field makes no link, but a present empty one does.
        if (!value) return;
        SourceLink link;
        link.path = key;
        link.image = image;
        link.findingField = field;
        collector.add(*value, std::move(link));
    };
    sourceField(source.iconURL, "iconURL", true, FindingField::SourceIcon);
    sourceField(source.headerURL, "headerURL", true, FindingField::SourceHeader);
    sourceField(source.website, "website", false, FindingField::SourceWebsite);
    sourceField(source.patreonURL, "patreonURL", false, FindingField::SourcePatreon);

    std::size_t versionCount = 0;
    for (const StoreApp &app : source.apps)
        versionCount += app.versions.size();
    // An estimate that only saves reallocations: four source fields, three links per app and one
    // per version. Two apps with five versions in all give 4 + 6 + 5 = 15; more links than that
    // still fit.
    collector.reserve(4 + source.apps.size() * 3 + versionCount);
    links.appPlaces.reserve(source.apps.size());
    // Sized and not just reserved, so that every app has a list at its own index, even one without
    // versions.
    links.versionNames.resize(source.apps.size());
    for (std::size_t a = 0; a < source.apps.size(); ++a) {
        const StoreApp &app = source.apps[a];
        const int appIndex = static_cast<int>(a);
        // Shown numbers start at one: an unnamed app at index 2 is called "App 3".
        links.appPlaces.push_back(isBlank(app.name)
                                      ? text(QT_TRANSLATE_NOOP("SourceLinks", "App %1"), std::to_string(a + 1))
                                      : app.name);

        SourceLink icon;
        icon.path = "iconURL";
        icon.image = true;
        icon.appIndex = appIndex;
        icon.findingField = FindingField::AppIcon;
        collector.add(app.iconURL, std::move(icon));

        if (app.screenshots) {
            if (app.screenshots->isStandard()) {
                addScreenshots(collector, app.screenshots->standardList(), "screenshots", appIndex);
            } else {
                for (const auto &[device, list] : app.screenshots->deviceMap())
                    addScreenshots(collector, list, "screenshots." + device, appIndex);
            }
        }
        auto &names = links.versionNames[a];
        names.reserve(app.versions.size());
        for (std::size_t v = 0; v < app.versions.size(); ++v) {
            const AppVersion &version = app.versions[v];
            names.emplace_back(version.version, version.buildVersion);
            SourceLink link;
            link.path = "versions[" + std::to_string(v) + "].downloadURL";
            link.appIndex = appIndex;
            link.versionIndex = static_cast<int>(v);
            link.findingField = FindingField::VersionDownloadURL;
            collector.add(version.downloadURL, std::move(link));
        }
    }

    if (source.news) {
        for (std::size_t n = 0; n < source.news->size(); ++n) {
            const NewsItem &item = (*source.news)[n];
            // Serves both as the start of the link paths and as the shown name of an item with a
            // blank identifier, so it keeps the zero-based index that valueAt expects.
            const std::string place = "news[" + std::to_string(n) + ']';
            // Added even for an item without addresses, which keeps this list in step with the
            // news indices.
            links.newsPlaces.push_back(isBlank(item.identifier)
                                           ? place
                                           : text(QT_TRANSLATE_NOOP("SourceLinks", "News “%1”"), item.identifier));
            const auto newsField = [&](const std::optional<std::string> &value, const char *key, bool image) {
                if (!value) return;
                SourceLink link;
                link.path = place + '.' + key;
                link.image = image;
                link.newsIndex = static_cast<int>(n);
                link.findingField = FindingField::SourceNews;
                collector.add(*value, std::move(link));
            };
            newsField(item.imageURL, "imageURL", true);
            newsField(item.url, "url", false);
        }
    }
    // A member of a local object is not moved implicitly on return; without std::move all the
    // lists would be copied.
    return std::move(collector.links);
}

} // namespace vantor

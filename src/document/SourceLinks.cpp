#include "SourceLinks.h"

#include "BlankText.h"
#include "QtText.h"

#include <QCoreApplication>

#include <string_view>
#include <unordered_map>

namespace vantor {

namespace {

std::string text(const char *message) { return toUtf8(QCoreApplication::translate("SourceLinks", message)); }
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
        auto [it, added] = m_index.try_emplace(address, links.addresses.size());
        if (added) links.addresses.push_back(address);
        link.address = it->second;
        links.links.push_back(std::move(link));
    }

private:
    std::unordered_map<std::string, std::size_t> m_index;
};

void addScreenshots(Collector &collector, const std::vector<Screenshot> &list, const std::string &prefix,
                    const SourceLink &holder)
{
    for (std::size_t s = 0; s < list.size(); ++s) {
        SourceLink link = holder;
        link.field = prefix + '[' + std::to_string(s) + "].imageURL";
        link.path = link.field;
        link.image = true;
        link.findingField = FindingField::AppScreenshots;
        collector.add(list[s].imageURL, std::move(link));
    }
}

} // namespace

SourceLinks SourceLinks::of(const Source &source)
{
    Collector collector;
    const auto sourceField = [&](const std::optional<std::string> &value, const char *key, bool image,
                                 FindingField field) {
        if (!value) return;
        SourceLink link;
        link.where = text(QT_TRANSLATE_NOOP("SourceLinks", "Source"));
        link.field = key;
        link.path = key;
        link.image = image;
        link.findingField = field;
        collector.add(*value, std::move(link));
    };
    sourceField(source.iconURL, "iconURL", true, FindingField::SourceIcon);
    sourceField(source.headerURL, "headerURL", true, FindingField::SourceHeader);
    sourceField(source.website, "website", false, FindingField::SourceWebsite);
    sourceField(source.patreonURL, "patreonURL", false, FindingField::SourcePatreon);

    for (std::size_t a = 0; a < source.apps.size(); ++a) {
        const StoreApp &app = source.apps[a];
        SourceLink holder;
        holder.where = isBlank(app.name) ? text(QT_TRANSLATE_NOOP("SourceLinks", "App %1"), std::to_string(a + 1))
                                         : app.name;
        holder.appIndex = static_cast<int>(a);
        holder.appBundleID = app.bundleIdentifier;

        SourceLink icon = holder;
        icon.field = icon.path = "iconURL";
        icon.image = true;
        icon.findingField = FindingField::AppIcon;
        collector.add(app.iconURL, std::move(icon));

        if (app.screenshots) {
            if (app.screenshots->isStandard()) {
                addScreenshots(collector, app.screenshots->standardList(), "screenshots", holder);
            } else {
                for (const auto &[device, list] : app.screenshots->deviceMap())
                    addScreenshots(collector, list, "screenshots." + device, holder);
            }
        }
        for (std::size_t v = 0; v < app.versions.size(); ++v) {
            const AppVersion &version = app.versions[v];
            SourceLink link = holder;
            link.where = text(QT_TRANSLATE_NOOP("SourceLinks", "%1 %2 (%3)"), holder.where, version.version,
                              version.buildVersion);
            link.field = "downloadURL";
            link.path = "versions[" + std::to_string(v) + "].downloadURL";
            link.versionIndex = static_cast<int>(v);
            link.findingField = FindingField::VersionDownloadURL;
            collector.add(version.downloadURL, std::move(link));
        }
    }

    if (source.news) {
        for (std::size_t n = 0; n < source.news->size(); ++n) {
            const NewsItem &item = (*source.news)[n];
            const std::string place = "news[" + std::to_string(n) + ']';
            const auto newsField = [&](const std::optional<std::string> &value, const char *key, bool image) {
                if (!value) return;
                SourceLink link;
                link.where = isBlank(item.identifier)
                                 ? place
                                 : text(QT_TRANSLATE_NOOP("SourceLinks", "News “%1”"), item.identifier);
                link.field = key;
                link.path = place + '.' + key;
                link.image = image;
                link.findingField = FindingField::SourceNews;
                collector.add(*value, std::move(link));
            };
            newsField(item.imageURL, "imageURL", true);
            newsField(item.url, "url", false);
        }
    }
    return std::move(collector.links);
}

} // namespace vantor

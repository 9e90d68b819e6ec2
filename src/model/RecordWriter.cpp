#include "RecordWriter.h"

#include "OrderedJsonWriter.h"

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <span>
#include <initializer_list>
#include <optional>

namespace vantor {

namespace {

using Member = OrderedJsonWriter::Member;

struct EncodeFailure {
    std::string message;
};

// The one thing JSON cannot hold that a record can: a pledge that is not a
// finite number.
std::optional<SourceEncodeError> unwritable(const StoreApp &a)
{
    if (a.patreon && a.patreon->pledge && !std::isfinite(*a.patreon->pledge))
        return SourceEncodeError("The pledge amount of \"" + a.name + "\" is not a finite number.");
    return std::nullopt;
}

// What a member's value is, so the writer can find its way back to it.
enum Tag {
    Text,        // const std::string *
    Integer,     // const int64_t *
    Number,      // const double *
    Boolean,     // const bool *
    TextList,    // const std::vector<std::string> *
    TextMap,     // const std::map<std::string, std::string> *
    Json,        // const JsonValue *
    ShotsTag,    // const Screenshots *
    ShotList,    // const std::vector<Screenshot> *
    Versions,    // const std::vector<AppVersion> *
    Permissions, // const AppPermissions *
    PatreonTag,  // const Patreon *
    Apps,        // const std::vector<StoreApp> *
    News,        // const std::vector<NewsItem> *
};

void writeAppItems(std::span<const StoreApp> apps, bool teskFields, bool endsArray, int level, std::string &out);

class Emitter {
public:
    Emitter(std::string &out, bool teskFields, bool validateStrings = true,
            const RecordWriter::TextSink *sink = nullptr, const RecordWriter::WrittenApps *written = nullptr)
        : m_w(out, validateStrings), m_tesk(teskFields), m_sink(sink), m_written(written)
    {
    }

    void source(const Source &s, int level)
    {
        std::vector<Member> &m = scratch(level);
        add(m, "name", Text, &s.name);
        add(m, "subtitle", s.subtitle);
        add(m, "description", s.description);
        add(m, "iconURL", s.iconURL);
        add(m, "headerURL", s.headerURL);
        add(m, "website", s.website);
        if (m_tesk) add(m, "fediUsername", s.fediUsername);
        add(m, "patreonURL", s.patreonURL);
        add(m, "tintColor", s.tintColor);
        if (s.featuredApps) add(m, "featuredApps", TextList, &*s.featuredApps);
        if (s.news) add(m, "news", News, &*s.news);
        add(m, "apps", Apps, &s.apps);
        bool inOrder = extras(m, s.extraMembers,
               {"name", "subtitle", "description", "iconURL", "headerURL", "website", "fediUsername", "patreonURL",
                "tintColor", "featuredApps", "apps", "news"});
        object(m, level, inOrder);
    }

    void app(const StoreApp &a, int level)
    {
        std::vector<Member> &m = scratch(level);
        add(m, "name", Text, &a.name);
        add(m, "bundleIdentifier", Text, &a.bundleIdentifier);
        if (m_tesk) add(m, "marketplaceID", a.marketplaceID);
        add(m, "developerName", Text, &a.developerName);
        add(m, "subtitle", a.subtitle);
        add(m, "localizedDescription", Text, &a.localizedDescription);
        add(m, "iconURL", Text, &a.iconURL);
        add(m, "tintColor", a.tintColor);
        add(m, "category", a.category);
        if (a.screenshots) add(m, "screenshots", ShotsTag, &*a.screenshots);
        add(m, "versions", Versions, &a.versions);
        add(m, "appPermissions", Permissions, &a.appPermissions);
        if (auto error = unwritable(a)) throw EncodeFailure{error->message()};
        if (a.patreon) add(m, "patreon", PatreonTag, &*a.patreon);
        bool inOrder = extras(m, a.extraMembers,
               {"name", "bundleIdentifier", "marketplaceID", "developerName", "subtitle", "localizedDescription",
                "iconURL", "tintColor", "category", "screenshots", "versions", "appPermissions", "patreon"});
        object(m, level, inOrder);
    }

    void version(const AppVersion &v, int level)
    {
        std::vector<Member> &m = scratch(level);
        add(m, "version", Text, &v.version);
        add(m, "buildVersion", Text, &v.buildVersion);
        add(m, "marketingVersion", v.marketingVersion);
        add(m, "date", Text, &v.date);
        add(m, "downloadURL", Text, &v.downloadURL);
        add(m, "size", Integer, &v.size);
        add(m, "minOSVersion", v.minOSVersion);
        add(m, "maxOSVersion", v.maxOSVersion);
        add(m, "localizedDescription", v.localizedDescription);
        if (m_tesk && v.assetURLs) add(m, "assetURLs", TextMap, &*v.assetURLs);
        bool inOrder = extras(m, v.extraMembers,
               {"version", "buildVersion", "marketingVersion", "date", "localizedDescription", "downloadURL", "size",
                "assetURLs", "minOSVersion", "maxOSVersion"});
        object(m, level, inOrder);
    }

    void indent(int level) { m_w.indent(level); }

    void versions(const std::vector<AppVersion> &list, int level)
    {
        m_w.writeArray(list, level, [this](const AppVersion &v, int l) { version(v, l); });
    }

private:
    void add(std::vector<Member> &m, std::string_view key, Tag tag, const void *value)
    {
        m.push_back({key, tag, value, true});
    }
    void add(std::vector<Member> &m, std::string_view key, const std::optional<std::string> &value)
    {
        if (value) m.push_back({key, Text, &*value, true});
    }

    // Members kept from the file. Keys of the record's own fields never count
    // as unknown, so a field always wins over a kept member of the same name.
    // Returns whether the members are still in written order, that is,
    // whether nothing was kept.
    bool extras(std::vector<Member> &m, const JsonObject &kept, std::initializer_list<std::string_view> fields)
    {
        size_t before = m.size();
        for (const auto &[key, value] : kept) {
            if (std::find(fields.begin(), fields.end(), key) == fields.end()) m.push_back({key, Json, &value});
        }
        return m.size() == before;
    }

    // Records add their fields in written order already; only kept members
    // from the file (or a map's arbitrary keys) call for sorting.
    void object(std::vector<Member> &m, int level, bool inOrder)
    {
        m_w.writeObject(m, level, [this](const Member &member, int l) { value(member, l); }, inOrder);
    }

    // One reusable member list per nesting level: a record's members stay put
    // while the values below it are written one level deeper.
    std::vector<Member> &scratch(int level)
    {
        if (size_t(level) >= m_scratch.size()) m_scratch.resize(size_t(level) + 1);
        m_scratch[size_t(level)].clear();
        return m_scratch[size_t(level)];
    }

    void screenshot(const Screenshot &shot, int level)
    {
        if (!shot.width && !shot.height && shot.extraMembers.empty()) {
            m_w.writeString(shot.imageURL);
            return;
        }
        std::vector<Member> &m = scratch(level);
        add(m, "imageURL", Text, &shot.imageURL);
        if (shot.width) add(m, "width", Integer, &*shot.width);
        if (shot.height) add(m, "height", Integer, &*shot.height);
        bool inOrder = extras(m, shot.extraMembers, {"imageURL", "width", "height"});
        object(m, level, inOrder);
    }

    void value(const Member &member, int level)
    {
        const void *p = member.value;
        switch (Tag(member.tag)) {
        case Text: m_w.writeString(*static_cast<const std::string *>(p)); break;
        case Integer: m_w.writeInteger(*static_cast<const int64_t *>(p)); break;
        case Number: m_w.writeDouble(*static_cast<const double *>(p)); break;
        case Boolean: m_w.writeBool(*static_cast<const bool *>(p)); break;
        case TextList:
            m_w.writeArray(*static_cast<const std::vector<std::string> *>(p), level,
                           [this](const std::string &s, int) { m_w.writeString(s); });
            break;
        case TextMap: {
            const auto &map = *static_cast<const std::map<std::string, std::string> *>(p);
            std::vector<Member> &m = scratch(level);
            for (const auto &[key, text] : map) m.push_back({key, Text, &text});
            object(m, level, false);
            break;
        }
        case Json: m_w.write(*static_cast<const JsonValue *>(p), level); break;
        case ShotsTag: {
            const auto &shots = *static_cast<const Screenshots *>(p);
            if (shots.isStandard()) {
                value({{}, ShotList, &shots.standardList()}, level);
            } else {
                std::vector<Member> &m = scratch(level);
                for (const auto &[device, list] : shots.deviceMap()) m.push_back({device, ShotList, &list});
                object(m, level, false);
            }
            break;
        }
        case ShotList:
            m_w.writeArray(*static_cast<const std::vector<Screenshot> *>(p), level,
                           [this](const Screenshot &s, int l) { screenshot(s, l); });
            break;
        case Versions: versions(*static_cast<const std::vector<AppVersion> *>(p), level); break;
        case Permissions: {
            const auto &perm = *static_cast<const AppPermissions *>(p);
            std::vector<Member> &m = scratch(level);
            add(m, "entitlements", TextList, &perm.entitlements);
            add(m, "privacy", TextMap, &perm.privacy);
            bool inOrder = extras(m, perm.extraMembers, {"entitlements", "privacy"});
            object(m, level, inOrder);
            break;
        }
        case PatreonTag: {
            const auto &patreon = *static_cast<const Patreon *>(p);
            std::vector<Member> &m = scratch(level);
            add(m, "currency", patreon.currency);
            if (patreon.pledge) add(m, "pledge", Number, &*patreon.pledge);
            bool inOrder = extras(m, patreon.extraMembers, {"pledge", "currency"});
            object(m, level, inOrder);
            break;
        }
        case Apps: {
            const auto &apps = *static_cast<const std::vector<StoreApp> *>(p);
            if (m_written) writtenApps(level);
            else if (m_sink && !apps.empty()) streamApps(apps, level);
            else m_w.writeArray(apps, level, [this](const StoreApp &a, int l) { app(a, l); });
            break;
        }
        case News:
            m_w.writeArray(*static_cast<const std::vector<NewsItem> *>(p), level,
                           [this](const NewsItem &n, int l) { newsItem(n, l); });
            break;
        }
    }

    // Writes the apps array to the sink: what came before is handed over
    // first, then the apps a few at a time through one reused buffer, so the
    // whole text never sits in memory.
    void streamApps(const std::vector<StoreApp> &list, int level)
    {
        constexpr size_t appsPerPiece = 32;
        m_w.out() += "[\n";
        (*m_sink)(m_w.out());
        m_w.out().clear();
        std::string piece;
        for (size_t start = 0; start < list.size(); start += appsPerPiece) {
            size_t end = std::min(list.size(), start + appsPerPiece);
            piece.clear();
            writeAppItems(std::span(list).subspan(start, end - start), m_tesk, end == list.size(), level + 1, piece);
            (*m_sink)(piece);
        }
        m_w.indent(level);
        m_w.out() += ']';
    }

    void writtenApps(int level)
    {
        if (m_written->appCount == 0) {
            m_w.out() += "[]";
            return;
        }
        m_w.out() += "[\n";
        (*m_sink)(m_w.out());
        m_w.out().clear();
        for (const std::string &piece : *m_written->pieces) (*m_sink)(piece);
        m_w.indent(level);
        m_w.out() += ']';
    }

    void newsItem(const NewsItem &n, int level)
    {
        std::vector<Member> &m = scratch(level);
        add(m, "title", Text, &n.title);
        add(m, "identifier", Text, &n.identifier);
        add(m, "caption", n.caption);
        add(m, "date", Text, &n.date);
        add(m, "tintColor", n.tintColor);
        add(m, "imageURL", n.imageURL);
        if (n.notify) add(m, "notify", Boolean, &*n.notify);
        add(m, "url", n.url);
        add(m, "appID", n.appID);
        bool inOrder = extras(m, n.extraMembers,
               {"title", "identifier", "caption", "date", "tintColor", "imageURL", "notify", "url", "appID"});
        object(m, level, inOrder);
    }

    OrderedJsonWriter m_w;
    bool m_tesk;
    const RecordWriter::TextSink *m_sink;
    const RecordWriter::WrittenApps *m_written;
    std::deque<std::vector<Member>> m_scratch; // deque: growing keeps references valid
};

// Appends apps as array items at `level`, each followed by its separator; the
// last is followed by a bare newline when it ends the array. Written without
// checking each string, then checked whole: only text that holds invalid
// UTF-8 is written again string by string.
void writeAppItems(std::span<const StoreApp> apps, bool teskFields, bool endsArray, int level, std::string &out)
{
    const size_t start = out.size();
    for (bool validate : {false, true}) {
        out.resize(start);
        Emitter emitter(out, teskFields, validate);
        for (size_t i = 0; i < apps.size(); ++i) {
            emitter.indent(level);
            emitter.app(apps[i], level);
            out += endsArray && i + 1 == apps.size() ? "\n" : ",\n";
        }
        if (validate || simdjson::validate_utf8(out.data() + start, out.size() - start)) return;
    }
}

bool teskFields(std::optional<AppMode> mode) { return !mode || *mode == AppMode::Tesk; }

size_t estimatedSize(const Source &s)
{
    size_t versions = 0;
    for (const StoreApp &a : s.apps) versions += a.versions.size();
    return 1024 + s.apps.size() * 2048 + versions * 512;
}

} // namespace

Result<std::string, SourceEncodeError> RecordWriter::write(const Source &s) const
{
    std::string out;
    out.reserve(estimatedSize(s));
    try {
        // Text read from files is valid UTF-8 already, so check the result once
        // and only write again string by string when something slipped in.
        Emitter(out, teskFields(m_mode), false).source(s, 0);
        if (!simdjson::validate_utf8(out.data(), out.size())) {
            out.clear();
            Emitter(out, teskFields(m_mode), true).source(s, 0);
        }
    } catch (const EncodeFailure &f) {
        return SourceEncodeError(f.message);
    }
    return out;
}

Result<Done, SourceEncodeError> RecordWriter::write(const Source &s, const TextSink &sink) const
{
    // Check what can fail before anything is handed over.
    for (const StoreApp &a : s.apps) {
        if (auto error = unwritable(a)) return *error;
    }
    std::string out;
    Emitter(out, teskFields(m_mode), true, &sink).source(s, 0);
    sink(out);
    return Done{};
}

Result<Done, SourceEncodeError> RecordWriter::write(const Source &s, const TextSink &sink, WrittenApps apps) const
{
    std::string out;
    Emitter(out, teskFields(m_mode), true, &sink, &apps).source(s, 0);
    sink(out);
    return Done{};
}

Result<Done, SourceEncodeError> RecordWriter::appendAppItem(const StoreApp &a, bool last, std::string &out) const
{
    if (auto error = unwritable(a)) return *error;
    // Items of the source's apps array sit two levels deep.
    writeAppItems(std::span(&a, 1), teskFields(m_mode), last, 2, out);
    return Done{};
}

std::string RecordWriter::write(const std::vector<AppVersion> &list) const
{
    std::string out;
    Emitter(out, teskFields(m_mode)).versions(list, 0);
    return out;
}

} // namespace vantor

/*
 * Mends the JSON tree of a source that failed its strict read, then puts the result through the
 * strict reader again. The bytes become a tree, one Repairs object walks it from the source down
 * to apps, versions, permissions and news, and the changed tree is written out as text and
 * decoded. The walk changes the tree in place and notes its changes in one shared list; an empty
 * list means there was nothing to mend, and the first strict error stands. A legacy key of the
 * wrong type ends the walk by an exception, which becomes an ordinary error result.
 */
#include "SourceRepairer.h"

#include "JsonTypeName.h"
#include "OrderedJsonWriter.h"
#include "RecordKeys.h"
#include "RecordReader.h"
#include "TranslatedText.h"
#include "WideNumbers.h"

#include <QCoreApplication>

#include <simdjson.h>

#include <span>
#include <string>

namespace vantor {

namespace {

// Required text keys of each record; a missing or null one becomes empty text.
constexpr auto sourceTexts = requiredTextKeys<Source>();
constexpr auto appTexts = requiredTextKeys<StoreApp>();
constexpr auto versionTexts = requiredTextKeys<AppVersion>();
constexpr auto newsTexts = requiredTextKeys<NewsItem>();

// The older layout: an app with one version described by keys of its own.
struct LegacyKey {
    std::string_view appKey;
    std::string_view versionKey;
};
// The order here is also the order in which the keys are named in the repair's message.
constexpr LegacyKey legacyKeys[] = {
    {"version", "version"},
    {"versionDate", "date"},
    {"versionDescription", "localizedDescription"},
    {"downloadURL", "downloadURL"},
    {"size", "size"},
};

// Only asks whether the value is a number in one of the tree's four forms. A size of 1.5 passes
// here, and the strict read of the mended text decides on it.
bool isNumber(const JsonValue &value)
{
    const auto type = value.type();
    return type == JsonValue::Type::Int || type == JsonValue::Type::UInt || type == JsonValue::Type::Double
        || type == JsonValue::Type::RawNumber;
}

// The repairs and their errors are listed to the user; built only when a
// file did not read as it is.
std::string text(const char *message, std::initializer_list<std::string_view> values = {})
{
    return translatedText("SourceRepairer", message, values);
}

// An empty path stands for the top level: "name" there gives "name", while under "apps[3]" it
// gives "apps[3].name".
std::string member(const std::string &path, std::string_view key)
{
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string item(const std::string &path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

// "a", "a and b", "a, b and c"
std::string listed(const std::vector<std::string_view> &names)
{
    // Joined from the left by translated patterns, so that a language can set its own separators:
    // version, downloadURL and size go through "version" and "version, downloadURL" to "version,
    // downloadURL and size".
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i == 0) list = names[i];
        else if (i + 1 < names.size()) list = text(QT_TRANSLATE_NOOP("SourceRepairer", "%1, %2"), {list, names[i]});
        else list = text(QT_TRANSLATE_NOOP("SourceRepairer", "%1 and %2"), {list, names[i]});
    }
    return list;
}

// Carries an error out of the nested eachObject callbacks, whose repairs return nothing; caught in
// SourceRepairer::repair.
struct ReadAborted {
    SourceJsonError error;
};

class Repairs {
public:
    std::vector<SourceRepair> list;

    // Gives a missing or null member its empty value.
    void fill(JsonObject &object, std::string_view key, const JsonValue &empty, const std::string &path,
              const char *emptyName)
    {
        // Only a missing key or a null counts as a fault. Any other value stays, even one of the
        // wrong type, for the strict read to judge.
        auto it = object.find(key);
        if (it == object.end()) {
            object.emplace(std::string(key), empty);
            list.push_back({member(path, key), text(QT_TRANSLATE_NOOP("SourceRepairer", "missing, added %1"),
                                                    {text(emptyName)})});
        } else if (it->second.isNull()) {
            it->second = empty;
            list.push_back({member(path, key), text(QT_TRANSLATE_NOOP("SourceRepairer", "null, replaced by %1"),
                                                    {text(emptyName)})});
        }
    }

    void fillTexts(JsonObject &object, std::span<const std::string_view> keys, const std::string &path)
    {
        for (std::string_view key : keys) fill(object, key, JsonValue(std::string()), path, QT_TRANSLATE_NOOP("SourceRepairer", "empty text"));
    }

    // Also completes the version that legacyVersion built, which holds just the keys its app had.
    void version(JsonObject &version, const std::string &path)
    {
        fillTexts(version, versionTexts, path);
        fill(version, "size", JsonValue(int64_t(0)), path, QT_TRANSLATE_NOOP("SourceRepairer", "0"));
    }

    // An app without versions but with the older app-level version keys gets
    // one version built from them. The keys stay on the app, so that nothing
    // of the file is lost.
    void legacyVersion(JsonObject &app, const std::string &path)
    {
        auto versions = app.find("versions");
        // Any value but null stops this, an empty array included, so versions the file does give
        // are not replaced.
        if (versions != app.end() && !versions->second.isNull()) return;
        JsonObject built;
        std::vector<std::string_view> used;
        for (const LegacyKey &legacy : legacyKeys) {
            auto it = app.find(legacy.appKey);
            if (it == app.end() || it->second.isNull()) continue;
            const bool isSize = legacy.versionKey == "size";
            // A wrong type here ends the whole repair, since the value would have to be guessed. A
            // null was passed over above like an absent key.
            if (isSize ? !isNumber(it->second) : !it->second.isString()) {
                const char *expected = isSize ? QT_TRANSLATE_NOOP("JsonTypeName", "an integer")
                                              : QT_TRANSLATE_NOOP("JsonTypeName", "a string");
                throw ReadAborted{SourceJsonError(text(
                    QT_TRANSLATE_NOOP("SourceRepairer", "%1: expected %2, found %3"),
                    {member(path, legacy.appKey), translatedText("JsonTypeName", expected),
                     translatedText("JsonTypeName", jsonTypeName(it->second.type()))}))};
            }
            // Copied, not moved, because the app keeps its own key. An app with only version "1.2"
            // gets versions [{"version": "1.2"}], to which version() later adds size 0 and
            // whatever required texts are absent.
            built.emplace(std::string(legacy.versionKey), it->second);
            used.push_back(legacy.appKey);
        }
        // With no old key to build from, "versions" stays missing or null, and no repair is
        // listed.
        if (used.empty()) return;
        app.insert_or_assign("versions", JsonArray{JsonValue(std::move(built))});
        list.push_back({member(path, "versions"),
                        text(QT_TRANSLATE_NOOP("SourceRepairer", "built one version from the app's %1"), {listed(used)})});
    }

    // Some files give privacy as a list of {"name", "usageDescription"}
    // objects. Turned into the map only when every entry has exactly that
    // form, so no entry loses anything.
    void privacyList(JsonObject &permissions, const std::string &path)
    {
        auto it = permissions.find("privacy");
        if (it == permissions.end() || !it->second.isArray()) return;
        // A reference into the value that is replaced at the end. Until then the tree is
        // untouched, so each early return leaves the list as the file had it.
        const JsonArray &entries = it->second.asArray();
        JsonObject map;
        std::vector<std::string> repeated, unexplained;
        for (const JsonValue &entry : entries) {
            if (!entry.isObject()) return;
            const JsonObject &fields = entry.asObject();
            auto name = fields.find("name");
            auto reason = fields.find("usageDescription");
            if (name == fields.end() || !name->second.isString()) return;
            const bool hasReason = reason != fields.end() && !reason->second.isNull();
            if (hasReason && !reason->second.isString()) return;
            // Counts the fields to catch unknown ones: a name alone must be 1 field, a name with
            // usageDescription 2, even when that is null. {"name", "usageDescription", "note"} has
            // 3, so the list stays an array.
            if (fields.size() != (reason == fields.end() ? 1u : 2u)) return;
            const std::string &key = name->second.asString();
            // Must come before the insert, after which every name would look repeated.
            if (map.count(key)) repeated.push_back(key);
            if (!hasReason) unexplained.push_back(key);
            map.insert_or_assign(key, hasReason ? reason->second : JsonValue(std::string()));
        }
        std::string action =
            entries.empty()        ? text(QT_TRANSLATE_NOOP("SourceRepairer", "empty array turned into an empty map"))
            : entries.size() == 1 ? text(QT_TRANSLATE_NOOP("SourceRepairer", "array of 1 entry turned into a map"))
                                  : text(QT_TRANSLATE_NOOP("SourceRepairer", "array of %1 entries turned into a map"),
                                         {std::to_string(entries.size())});
        for (const std::string &key : unexplained)
            action += text(QT_TRANSLATE_NOOP("SourceRepairer", "; %1 without usageDescription, given empty text"), {key});
        for (const std::string &key : repeated)
            action += text(QT_TRANSLATE_NOOP("SourceRepairer", "; %1 repeated, the last one kept"), {key});
        // Destroys the array that `entries` refers to, so the action text, which needs its size,
        // is built first.
        it->second = std::move(map);
        list.push_back({member(path, "privacy"), std::move(action)});
    }

    void permissions(JsonObject &app, const std::string &path)
    {
        // Holds both inner members already, so an app without appPermissions gets one listed
        // repair; the two inner fills below then find nothing to do.
        const JsonValue empty(JsonObject{{"entitlements", JsonArray{}}, {"privacy", JsonObject{}}});
        fill(app, "appPermissions", empty, path, QT_TRANSLATE_NOOP("SourceRepairer", "empty"));
        // The key is certain to exist after the fill above, so the iterator needs no check.
        JsonValue &permissions = app.find("appPermissions")->second;
        if (!permissions.isObject()) return;
        const std::string here = member(path, "appPermissions");
        fill(permissions.asObject(), "entitlements", JsonArray{}, here, QT_TRANSLATE_NOOP("SourceRepairer", "an empty list"));
        fill(permissions.asObject(), "privacy", JsonObject{}, here, QT_TRANSLATE_NOOP("SourceRepairer", "an empty map"));
        // Comes after the fill, which has already dealt with a missing or null "privacy"; a map is
        // left as it is.
        privacyList(permissions.asObject(), here);
    }

    void app(JsonObject &app, const std::string &path)
    {
        fillTexts(app, appTexts, path);
        legacyVersion(app, path);
        // Has to follow legacyVersion, so that a version built there has its gaps filled too.
        eachObject(app, "versions", path, [&](JsonObject &v, const std::string &p) { version(v, p); });
        permissions(app, path);
    }

    // Each element of an array member that is an object, with its path.
    template <typename Repair>
    void eachObject(JsonObject &object, std::string_view key, const std::string &path, Repair &&repair)
    {
        // A missing member or one that is not an array is passed over. Elements that are not
        // objects are skipped but still counted: in "apps": [7, {}] the object's path is apps[1],
        // its true place in the file.
        auto it = object.find(key);
        if (it == object.end() || !it->second.isArray()) return;
        JsonArray &array = it->second.asArray();
        const std::string here = member(path, key);
        for (size_t i = 0; i < array.size(); ++i)
            if (array[i].isObject()) repair(array[i].asObject(), item(here, i));
    }

    void source(JsonObject &source)
    {
        fillTexts(source, sourceTexts, {});
        eachObject(source, "apps", {}, [&](JsonObject &a, const std::string &p) { app(a, p); });
        eachObject(source, "news", {}, [&](JsonObject &n, const std::string &p) { fillTexts(n, newsTexts, p); });
    }
};

} // namespace

Result<JsonValue, SourceJsonError> SourceRepairer::readTree(std::string_view bytes)
{
    // The parsed root points into the parser's document, so the parser and the wide numbers must
    // live until toJsonValue has built the tree.
    simdjson::dom::parser parser;
    WideNumbers wide;
    // Passes false for padding, as a plain view promises no spare bytes after its end.
    auto root = RecordReader::parse(parser, bytes, false, wide);
    if (!root) return root.error();
    return RecordReader::toJsonValue(*root, wide);
}

Result<std::vector<SourceRepair>, SourceJsonError> SourceRepairer::repair(JsonValue &root)
{
    // A top level that is not an object is no source at all; without "apps"
    // it is most likely some other JSON file, so there is nothing to mend.
    if (!root.isObject() || !root.asObject().count("apps")) return std::vector<SourceRepair>{};
    Repairs repairs;
    try {
        repairs.source(root.asObject());
    } catch (const ReadAborted &aborted) {
        // Repairs made before the exception stay in `root`, so after an error the tree is partly
        // mended.
        return aborted.error;
    }
    return std::move(repairs.list);
}

Result<RepairedSource, SourceJsonError> SourceRepairer::decode(std::string_view bytes)
{
    auto strict = SourceSerializer::decode(bytes);
    // No repairs are listed here, which tells the caller that the file was read as it stood.
    if (strict) return RepairedSource{std::move(strict).value(), {}};
    return decodeRepaired(bytes, strict.error());
}

Result<RepairedSource, SourceJsonError> SourceRepairer::decodeRepaired(std::string_view bytes,
                                                                       const SourceJsonError &strictError)
{
    auto parsed = readTree(bytes);
    // Text that does not even parse gives back the caller's strict error, not the one from this
    // second parse.
    if (!parsed) return strictError;
    JsonValue &tree = parsed.value();
    auto repairs = repair(tree);
    if (!repairs) return repairs.error();
    // An unchanged tree would only fail again, so the strict error, which speaks of the file
    // itself, is returned without another read.
    if (repairs->empty()) return strictError;

    std::string mended;
    // A quarter more than the file for added keys and layout, plus padding: 1000 bytes reserve
    // 1250 and the padding. decodeWritten looks at the spare capacity to tell whether the text
    // counts as padded; a longer text still works, without that benefit.
    mended.reserve(bytes.size() + bytes.size() / 4 + SourceSerializer::decodePadding);
    OrderedJsonWriter::writeTo(tree, mended);
    // decodeWritten reads with placesShown off, because places in the mended text would not match
    // those in the user's file.
    auto decoded = SourceSerializer::decodeWritten(mended);
    // Reports the fault left after the repairs instead of the first strict error, which may
    // concern something already mended.
    if (!decoded) return decoded.error();
    return RepairedSource{std::move(decoded).value(), std::move(repairs).value()};
}

} // namespace vantor

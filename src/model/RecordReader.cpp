#include "RecordReader.h"

#include "JsonTypeName.h"
#include "ParallelChunks.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <simdjson.h>

#include <cmath>
#include <iterator>
#include <optional>
#include <string>

namespace vantor {

namespace dom = simdjson::dom;

namespace {

// Where a value sits in the file, e.g. apps[2].versions[0].size. Built on
// the stack as the reader descends and only turned into text on failure.
struct Path {
    const Path *parent = nullptr;
    std::string_view key;
    size_t index = 0;
    bool isIndex = false;

    Path child(std::string_view k) const { return Path{this, k, 0, false}; }
    Path item(size_t i) const { return Path{this, {}, i, true}; }

    std::string text() const
    {
        if (!parent) return {};
        std::string prefix = parent->text();
        if (isIndex) return prefix + "[" + std::to_string(index) + "]";
        return prefix.empty() ? std::string(key) : prefix + "." + std::string(key);
    }
};

struct ReadFailure {
    std::string message;
};

[[noreturn]] void fail(const Path &path, const std::string &what)
{
    std::string where = path.text();
    throw ReadFailure{(where.empty() ? std::string("top level") : where) + ": " + what};
}


[[noreturn]] void mismatch(dom::element e, const Path &path, const char *expected)
{
    fail(path, std::string("expected ") + expected + ", found " + jsonTypeName(e));
}

dom::object expectObject(dom::element e, const Path &p)
{
    if (!e.is_object()) mismatch(e, p, "an object");
    return dom::object(e.get_object().value_unsafe());
}

dom::array expectArray(dom::element e, const Path &p)
{
    if (!e.is_array()) mismatch(e, p, "an array");
    return dom::array(e.get_array().value_unsafe());
}

std::string readString(dom::element e, const Path &p)
{
    if (!e.is_string()) mismatch(e, p, "a string");
    return std::string(e.get_string().value_unsafe());
}

std::optional<std::string> readOptString(dom::element e, const Path &p)
{
    if (e.is_null()) return std::nullopt;
    return readString(e, p);
}

int64_t readInteger(dom::element e, const Path &p)
{
    switch (e.type()) {
    case dom::element_type::INT64: return e.get_int64().value_unsafe();
    case dom::element_type::UINT64: fail(p, "expected an integer, found a number out of range");
    case dom::element_type::DOUBLE: {
        double d = e.get_double().value_unsafe();
        if (std::floor(d) != d) fail(p, "expected an integer, found a number with a fraction");
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
            fail(p, "expected an integer, found a number out of range");
        return static_cast<int64_t>(d);
    }
    default: mismatch(e, p, "an integer");
    }
}

std::optional<int64_t> readOptInteger(dom::element e, const Path &p)
{
    if (e.is_null()) return std::nullopt;
    return readInteger(e, p);
}

std::optional<double> readOptNumber(dom::element e, const Path &p)
{
    if (e.is_null()) return std::nullopt;
    if (!e.is_number()) mismatch(e, p, "a number");
    return e.get_double().value_unsafe();
}

std::optional<bool> readOptBool(dom::element e, const Path &p)
{
    if (e.is_null()) return std::nullopt;
    if (!e.is_bool()) mismatch(e, p, "a boolean");
    return e.get_bool().value_unsafe();
}

std::vector<std::string> readStringList(dom::element e, const Path &p)
{
    dom::array array = expectArray(e, p);
    std::vector<std::string> list;
    list.reserve(array.size());
    size_t i = 0;
    for (dom::element item : array) list.push_back(readString(item, p.item(i++)));
    return list;
}

std::optional<std::vector<std::string>> readOptStringList(dom::element e, const Path &p)
{
    if (e.is_null()) return std::nullopt;
    return readStringList(e, p);
}

std::map<std::string, std::string> readStringMap(dom::element e, const Path &p)
{
    std::map<std::string, std::string> map;
    for (auto [key, value] : expectObject(e, p)) map[std::string(key)] = readString(value, p.child(key));
    return map;
}

std::optional<std::map<std::string, std::string>> readOptStringMap(dom::element e, const Path &p)
{
    if (e.is_null()) return std::nullopt;
    return readStringMap(e, p);
}

void keep(JsonObject &extra, std::string_view key, dom::element value)
{
    extra.insert_or_assign(std::string(key), RecordReader::toJsonValue(value));
}

// Required keys are tracked as bits; a key that never appeared is reported
// by name after the object has been read.
void requireKeys(unsigned seen, std::initializer_list<std::string_view> names, const Path &p)
{
    unsigned bit = 1;
    for (std::string_view name : names) {
        if (!(seen & bit)) fail(p.child(name), "required key is missing");
        bit <<= 1;
    }
}

Screenshot readScreenshot(dom::element e, const Path &p)
{
    Screenshot shot;
    if (e.is_string()) {
        shot.imageURL = std::string(e.get_string().value_unsafe());
        return shot;
    }
    unsigned seen = 0;
    for (auto [key, value] : expectObject(e, p)) {
        Path fp = p.child(key);
        if (key == "imageURL") { shot.imageURL = readString(value, fp); seen |= 1; }
        else if (key == "width") shot.width = readOptInteger(value, fp);
        else if (key == "height") shot.height = readOptInteger(value, fp);
        else keep(shot.extraMembers, key, value);
    }
    requireKeys(seen, {"imageURL"}, p);
    return shot;
}

std::vector<Screenshot> readScreenshotList(dom::element e, const Path &p)
{
    dom::array array = expectArray(e, p);
    std::vector<Screenshot> list;
    list.reserve(array.size());
    size_t i = 0;
    for (dom::element item : array) list.push_back(readScreenshot(item, p.item(i++)));
    return list;
}

// An array of screenshots, or else an object of arrays keyed by device; when
// both fail, the second attempt's error is the one reported.
std::optional<Screenshots> readOptScreenshots(dom::element e, const Path &p)
{
    if (e.is_null()) return std::nullopt;
    if (e.is_array()) {
        try {
            return Screenshots::standard(readScreenshotList(e, p));
        } catch (const ReadFailure &) {
        }
    }
    Screenshots::DeviceSpecific map;
    for (auto [key, value] : expectObject(e, p)) map[std::string(key)] = readScreenshotList(value, p.child(key));
    return Screenshots::deviceSpecific(std::move(map));
}

Patreon readPatreon(dom::element e, const Path &p)
{
    Patreon patreon;
    for (auto [key, value] : expectObject(e, p)) {
        Path fp = p.child(key);
        if (key == "pledge") patreon.pledge = readOptNumber(value, fp);
        else if (key == "currency") patreon.currency = readOptString(value, fp);
        else keep(patreon.extraMembers, key, value);
    }
    return patreon;
}

AppPermissions readPermissions(dom::element e, const Path &p)
{
    AppPermissions permissions;
    unsigned seen = 0;
    for (auto [key, value] : expectObject(e, p)) {
        Path fp = p.child(key);
        if (key == "entitlements") { permissions.entitlements = readStringList(value, fp); seen |= 1; }
        else if (key == "privacy") { permissions.privacy = readStringMap(value, fp); seen |= 2; }
        else keep(permissions.extraMembers, key, value);
    }
    requireKeys(seen, {"entitlements", "privacy"}, p);
    return permissions;
}

AppVersion readVersion(dom::element e, const Path &p)
{
    AppVersion v;
    unsigned seen = 0;
    for (auto [key, value] : expectObject(e, p)) {
        Path fp = p.child(key);
        if (key == "version") { v.version = readString(value, fp); seen |= 1; }
        else if (key == "buildVersion") { v.buildVersion = readString(value, fp); seen |= 2; }
        else if (key == "date") { v.date = readString(value, fp); seen |= 4; }
        else if (key == "downloadURL") { v.downloadURL = readString(value, fp); seen |= 8; }
        else if (key == "size") { v.size = readInteger(value, fp); seen |= 16; }
        else if (key == "marketingVersion") v.marketingVersion = readOptString(value, fp);
        else if (key == "localizedDescription") v.localizedDescription = readOptString(value, fp);
        else if (key == "assetURLs") v.assetURLs = readOptStringMap(value, fp);
        else if (key == "minOSVersion") v.minOSVersion = readOptString(value, fp);
        else if (key == "maxOSVersion") v.maxOSVersion = readOptString(value, fp);
        else keep(v.extraMembers, key, value);
    }
    requireKeys(seen, {"version", "buildVersion", "date", "downloadURL", "size"}, p);
    return v;
}

std::vector<AppVersion> readVersions(dom::element e, const Path &p)
{
    dom::array array = expectArray(e, p);
    std::vector<AppVersion> list;
    list.reserve(array.size());
    size_t i = 0;
    for (dom::element item : array) list.push_back(readVersion(item, p.item(i++)));
    return list;
}

StoreApp readApp(dom::element e, const Path &p)
{
    StoreApp app;
    unsigned seen = 0;
    for (auto [key, value] : expectObject(e, p)) {
        Path fp = p.child(key);
        if (key == "name") { app.name = readString(value, fp); seen |= 1; }
        else if (key == "bundleIdentifier") { app.bundleIdentifier = readString(value, fp); seen |= 2; }
        else if (key == "developerName") { app.developerName = readString(value, fp); seen |= 4; }
        else if (key == "localizedDescription") { app.localizedDescription = readString(value, fp); seen |= 8; }
        else if (key == "iconURL") { app.iconURL = readString(value, fp); seen |= 16; }
        else if (key == "versions") { app.versions = readVersions(value, fp); seen |= 32; }
        else if (key == "appPermissions") { app.appPermissions = readPermissions(value, fp); seen |= 64; }
        else if (key == "marketplaceID") app.marketplaceID = readOptString(value, fp);
        else if (key == "subtitle") app.subtitle = readOptString(value, fp);
        else if (key == "tintColor") app.tintColor = readOptString(value, fp);
        else if (key == "category") app.category = readOptString(value, fp);
        else if (key == "screenshots") app.screenshots = readOptScreenshots(value, fp);
        else if (key == "patreon") {
            if (value.is_null()) app.patreon.reset();
            else app.patreon = readPatreon(value, fp);
        } else keep(app.extraMembers, key, value);
    }
    requireKeys(seen, {"name", "bundleIdentifier", "developerName", "localizedDescription", "iconURL",
                       "versions", "appPermissions"},
                p);
    return app;
}

// Apps are independent of each other, so a large list is read on several
// threads; the error reported is still the one of the first bad app.
std::vector<StoreApp> readApps(dom::element e, const Path &p, const RecordReader::AppHandler *handler)
{
    dom::array array = expectArray(e, p);
    std::vector<dom::element> elements;
    elements.reserve(array.size());
    for (dom::element app : array) elements.push_back(app);
    std::vector<std::vector<StoreApp>> parts(chunkCount(elements.size(), 64));
    if (handler) {
        handler->begin(parts.size(), elements.size());
        forEachChunk(elements.size(), 64, [&](size_t begin, size_t end, size_t chunk) {
            for (size_t i = begin; i < end; ++i) handler->take(chunk, i, readApp(elements[i], p.item(i)));
        });
        return {};
    }
    forEachChunk(elements.size(), 64, [&](size_t begin, size_t end, size_t chunk) {
        std::vector<StoreApp> &part = parts[chunk];
        part.reserve(end - begin);
        for (size_t i = begin; i < end; ++i) part.push_back(readApp(elements[i], p.item(i)));
    });
    if (parts.size() == 1) return std::move(parts[0]);
    std::vector<StoreApp> apps;
    apps.reserve(elements.size());
    for (std::vector<StoreApp> &part : parts) std::move(part.begin(), part.end(), std::back_inserter(apps));
    return apps;
}

NewsItem readNewsItem(dom::element e, const Path &p)
{
    NewsItem item;
    unsigned seen = 0;
    for (auto [key, value] : expectObject(e, p)) {
        Path fp = p.child(key);
        if (key == "title") { item.title = readString(value, fp); seen |= 1; }
        else if (key == "identifier") { item.identifier = readString(value, fp); seen |= 2; }
        else if (key == "date") { item.date = readString(value, fp); seen |= 4; }
        else if (key == "caption") item.caption = readOptString(value, fp);
        else if (key == "tintColor") item.tintColor = readOptString(value, fp);
        else if (key == "imageURL") item.imageURL = readOptString(value, fp);
        else if (key == "notify") item.notify = readOptBool(value, fp);
        else if (key == "url") item.url = readOptString(value, fp);
        else if (key == "appID") item.appID = readOptString(value, fp);
        else keep(item.extraMembers, key, value);
    }
    requireKeys(seen, {"title", "identifier", "date"}, p);
    return item;
}

Source readSourceObject(dom::element e, const Path &p, const RecordReader::AppHandler *handler)
{
    Source source;
    unsigned seen = 0;
    for (auto [key, value] : expectObject(e, p)) {
        Path fp = p.child(key);
        if (key == "name") { source.name = readString(value, fp); seen |= 1; }
        else if (key == "apps") {
            source.apps = readApps(value, fp, handler);
            seen |= 2;
        } else if (key == "subtitle") source.subtitle = readOptString(value, fp);
        else if (key == "description") source.description = readOptString(value, fp);
        else if (key == "iconURL") source.iconURL = readOptString(value, fp);
        else if (key == "headerURL") source.headerURL = readOptString(value, fp);
        else if (key == "website") source.website = readOptString(value, fp);
        else if (key == "fediUsername") source.fediUsername = readOptString(value, fp);
        else if (key == "patreonURL") source.patreonURL = readOptString(value, fp);
        else if (key == "tintColor") source.tintColor = readOptString(value, fp);
        else if (key == "featuredApps") source.featuredApps = readOptStringList(value, fp);
        else if (key == "news") {
            if (value.is_null()) {
                source.news.reset();
            } else {
                dom::array array = expectArray(value, fp);
                std::vector<NewsItem> news;
                news.reserve(array.size());
                size_t i = 0;
                for (dom::element item : array) news.push_back(readNewsItem(item, fp.item(i++)));
                source.news = std::move(news);
            }
        } else keep(source.extraMembers, key, value);
    }
    requireKeys(seen, {"name", "apps"}, p);
    return source;
}

template <typename F>
auto guarded(F &&read) -> Result<decltype(read()), SourceReadError>
{
    try {
        return read();
    } catch (const ReadFailure &failure) {
        return SourceReadError(failure.message);
    }
}

} // namespace

Result<Source, SourceReadError> RecordReader::readSource(dom::element root, const AppHandler *handler)
{
    return guarded([&] { return readSourceObject(root, Path{}, handler); });
}

Result<std::vector<AppVersion>, SourceReadError> RecordReader::readVersionList(std::string_view json)
{
    dom::parser parser;
    auto root = parse(parser, json);
    if (!root) return root.error();
    return guarded([&] { return readVersions(*root, Path{}); });
}

// A source is Tesk when "apps" is an array of objects and one of them has a
// "marketplaceID" key, whatever its value.
AppMode RecordReader::detectMode(dom::element root)
{
    simdjson::dom::object top;
    if (root.get_object().get(top)) return AppMode::Wend;
    // Of repeated "apps" keys the last counts, as it does for the records.
    std::optional<simdjson::dom::element> last;
    for (auto [key, value] : top) {
        if (key == "apps") last = value;
    }
    simdjson::dom::array apps;
    if (!last || last->get_array().get(apps)) return AppMode::Wend;
    bool tesk = false;
    for (simdjson::dom::element app : apps) {
        simdjson::dom::object object;
        if (app.get_object().get(object)) return AppMode::Wend;
        if (!tesk) {
            for (auto [key, value] : object) {
                (void)value;
                if (key == "marketplaceID") {
                    tesk = true;
                    break;
                }
            }
        }
    }
    return tesk ? AppMode::Tesk : AppMode::Wend;
}

JsonValue RecordReader::toJsonValue(dom::element e)
{
    switch (e.type()) {
    case dom::element_type::ARRAY: {
        JsonArray array;
        for (dom::element item : dom::array(e.get_array().value_unsafe())) array.push_back(toJsonValue(item));
        return array;
    }
    case dom::element_type::OBJECT: {
        JsonObject object;
        for (auto [key, value] : dom::object(e.get_object().value_unsafe()))
            object.insert_or_assign(std::string(key), toJsonValue(value));
        return object;
    }
    case dom::element_type::INT64: return e.get_int64().value_unsafe();
    case dom::element_type::UINT64: return e.get_uint64().value_unsafe();
    case dom::element_type::DOUBLE: return e.get_double().value_unsafe();
    case dom::element_type::STRING: return std::string(e.get_string().value_unsafe());
    case dom::element_type::BOOL: return e.get_bool().value_unsafe();
    case dom::element_type::NULL_VALUE: return nullptr;
    }
    return nullptr;
}

namespace {

// simdjson reports what went wrong but not where. On failure, let Qt's parser
// locate the fault; it agrees with simdjson on what is JSON.
// Line and column (in characters, both from 1) of a byte offset.
std::string position(std::string_view bytes, size_t offset)
{
    size_t line = 1, column = 1;
    for (size_t i = 0; i < std::min(offset, bytes.size()); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column; // count characters, not continuation bytes
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Where the first byte sequence that is not UTF-8 starts; only used to tell
// the user where to look once simdjson has found that there is one.
size_t firstInvalidUtf8(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > bytes.size()) return i;
        uint32_t cp = length == 1 ? c : c & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return i;
            cp = (cp << 6) | (next & 0x3F);
        }
        static const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
        i += length;
    }
    return bytes.size();
}

std::string describeSyntaxError(std::string_view bytes, simdjson::error_code code)
{
    if (code == simdjson::EMPTY) return "The file is empty.";
    if (code == simdjson::UTF8_ERROR)
        return "The file is not valid UTF-8 text (at " + position(bytes, firstInvalidUtf8(bytes)) + ").";
    if (code == simdjson::DEPTH_ERROR) return "The JSON is nested too deeply.";
    if (code == simdjson::CAPACITY) return "The file is too large to read.";
    // Qt's parser below would need memory too, and cannot report its lack.
    if (code == simdjson::MEMALLOC) return "There is not enough memory to read the file.";
    QJsonParseError qtError;
    QJsonDocument::fromJson(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())), &qtError);
    std::string what = simdjson::error_message(code);
    if (qtError.error == QJsonParseError::NoError) return "The file is not valid JSON: " + what;
    what = qtError.errorString().toStdString();
    return "JSON syntax error at " + position(bytes, size_t(qtError.offset)) + ": " + what;
}

} // namespace

Result<dom::element, SourceReadError> RecordReader::parse(dom::parser &parser, std::string_view bytes, bool padded)
{
    dom::element root;
    simdjson::error_code code = padded ? parser.parse(bytes.data(), bytes.size(), false).get(root)
                                       : parser.parse(bytes.data(), bytes.size(), true).get(root);
    if (code) return SourceReadError(describeSyntaxError(bytes, code));
    return root;
}

} // namespace vantor

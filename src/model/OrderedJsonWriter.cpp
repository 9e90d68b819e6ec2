/*
 * Turns a JSON tree into indented text, appended to a string the caller owns. Writing recurses
 * through arrays and objects; for an object it first asks for the member sequence, which follows
 * at most one entry of the key-order table and puts the remaining keys behind it. The table is
 * constant and nothing else is kept between calls, so equal trees give equal text.
 */
#include "OrderedJsonWriter.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>

namespace vantor {

const std::vector<Schema> &OrderedJsonWriter::schemas()
{
    // The sequence of entries matters, as the first signature found wins: a news item holding both
    // "identifier" and "imageURL" must meet the "identifier" entry before the screenshot one.
    static const std::vector<Schema> list{
        {"apps",
         {"name", "subtitle", "description", "iconURL", "headerURL", "website", "fediUsername", "patreonURL",
          "tintColor", "featuredApps", "news", "apps"}},
        {"bundleIdentifier",
         {"name", "bundleIdentifier", "marketplaceID", "developerName", "subtitle", "localizedDescription",
          "iconURL", "tintColor", "category", "screenshots", "versions", "appPermissions", "patreon"}},
        {"buildVersion",
         {"version", "buildVersion", "marketingVersion", "date", "downloadURL", "size", "minOSVersion",
          "maxOSVersion", "localizedDescription", "assetURLs"}},
        {"identifier",
         {"title", "identifier", "caption", "date", "tintColor", "imageURL", "notify", "url", "appID"}},
        {"entitlements", {"entitlements", "privacy"}},
        {"imageURL", {"imageURL", "width", "height"}},
        {"iphone", {"iphone", "ipad"}},
        {"ipad", {"iphone", "ipad"}},
    };
    return list;
}

// Returns pointers into `object`, so the result is valid only while that object lives unchanged.
// With the keys alt, imageURL and width, the "imageURL" entry applies and the result is imageURL,
// width, alt.
std::vector<const JsonObject::value_type *> OrderedJsonWriter::orderedMembers(const JsonObject &object)
{
    std::vector<const JsonObject::value_type *> members;
    members.reserve(object.size());
    const Schema *schema = nullptr;
    for (const Schema &s : schemas()) {
        if (object.find(s.signature) != object.end()) {
            schema = &s;
            break;
        }
    }
    if (schema) {
        for (std::string_view key : schema->order) {
            auto it = object.find(key);
            if (it != object.end()) members.push_back(&*it);
        }
    }
    // std::map orders by bytes, which for UTF-8 is the order of scalar values.
    for (const auto &member : object) {
        // Keys in the schema were already added above; without this skip they would be written
        // twice.
        if (schema && std::find(schema->order.begin(), schema->order.end(), member.first) != schema->order.end())
            continue;
        members.push_back(&member);
    }
    return members;
}

namespace {

void indent(std::string &out, int level) { out.append(size_t(level) * 2, ' '); }

void writeInteger(auto value, std::string &out)
{
    // The longest 64-bit values take 20 characters, sign included, so the conversion cannot run
    // out of room.
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

} // namespace

void OrderedJsonWriter::writeNumber(double value, std::string &out)
{
    // Shortest text that reads back as the same double: 5.0 -> 5, 4.99 -> 4.99.
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

void OrderedJsonWriter::writeString(std::string_view text, std::string &out)
{
    // Text that is not valid UTF-8 is written as an empty string, because JSON text must be valid
    // UTF-8.
    if (!simdjson::validate_utf8(text.data(), text.size())) {
        out += "\"\"";
        return;
    }
    static const char hex[] = "0123456789abcdef";
    out += '"';
    size_t runStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because bytes of multi-byte characters could be negative as plain char and
        // pass for control characters.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // Copies the unescaped run before this character in one piece; the next run starts behind
        // it.
        out.append(text.data() + runStart, i - runStart);
        runStart = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    out.append(text.data() + runStart, text.size() - runStart);
    out += '"';
}

// `level` is the depth of the line the value starts on. The caller has already indented that line,
// and no newline follows the value, so the caller can add its comma.
void OrderedJsonWriter::write(const JsonValue &value, std::string &out, int level)
{
    switch (value.type()) {
    case JsonValue::Type::Null: out += "null"; break;
    case JsonValue::Type::Bool: out += value.toBool() ? "true" : "false"; break;
    case JsonValue::Type::Int: writeInteger(value.toInt(), out); break;
    case JsonValue::Type::UInt: writeInteger(value.toUInt(), out); break;
    case JsonValue::Type::Double: writeNumber(value.toDouble(), out); break;
    case JsonValue::Type::String: writeString(value.toString(), out); break;
    case JsonValue::Type::Array: {
        const JsonArray &array = value.toArray();
        if (array.empty()) {
            out += "[]";
            break;
        }
        out += "[\n";
        for (size_t i = 0; i < array.size(); ++i) {
            indent(out, level + 1);
            write(array[i], out, level + 1);
            out += i + 1 < array.size() ? ",\n" : "\n";
        }
        // The closing bracket lines up with the line that opened the array: at level 1, items get
        // four spaces and the bracket two.
        indent(out, level);
        out += ']';
        break;
    }
    case JsonValue::Type::Object: {
        const JsonObject &object = value.toObject();
        if (object.empty()) {
            out += "{}";
            break;
        }
        out += "{\n";
        auto members = orderedMembers(object);
        for (size_t i = 0; i < members.size(); ++i) {
            indent(out, level + 1);
            writeString(members[i]->first, out);
            out += ": ";
            write(members[i]->second, out, level + 1);
            out += i + 1 < members.size() ? ",\n" : "\n";
        }
        indent(out, level);
        out += '}';
        break;
    }
    }
}

} // namespace vantor

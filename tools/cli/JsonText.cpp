/*
 * Wraps OrderedJsonWriter for callers that want a string back: each function lets the writer fill
 * a local string and returns it.
 */
#include "JsonText.h"

#include "OrderedJsonWriter.h"

namespace vantor::cli {

std::string jsonString(std::string_view text)
{
    std::string out;
    OrderedJsonWriter(out).writeString(text);
    return out;
}

std::string jsonObject(const JsonMembers &members, int level)
{
    std::vector<OrderedJsonWriter::Member<const std::string *>> list;
    list.reserve(members.size());
    for (const auto &[key, value] : members) list.push_back({key, &value});
    std::string out;
    // The values are JSON already, so the callback appends them as they are; jsonString here would
    // turn a nested object into a text.
    OrderedJsonWriter(out).writeObject(list, level, [&](const auto &member, int) { out += *member.value; }, true);
    return out;
}

std::string jsonArray(const std::vector<std::string> &items, int level)
{
    std::string out;
    OrderedJsonWriter(out).writeArray(items, level, [&](const std::string &item, int) { out += item; });
    return out;
}

} // namespace vantor::cli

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
    if (members.empty()) return "{}";
    const std::string inner(size_t(level + 1) * 2, ' ');
    std::string out = "{\n";
    for (size_t i = 0; i < members.size(); ++i) {
        out += inner + jsonString(members[i].first) + ": " + members[i].second;
        out += i + 1 < members.size() ? ",\n" : "\n";
    }
    return out + std::string(size_t(level) * 2, ' ') + "}";
}

std::string jsonArray(const std::vector<std::string> &items, int level)
{
    if (items.empty()) return "[]";
    const std::string inner(size_t(level + 1) * 2, ' ');
    std::string out = "[\n";
    for (size_t i = 0; i < items.size(); ++i) {
        out += inner + items[i];
        out += i + 1 < items.size() ? ",\n" : "\n";
    }
    return out + std::string(size_t(level) * 2, ' ') + "]";
}

} // namespace vantor::cli

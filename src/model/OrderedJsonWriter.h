#pragma once

#include "JsonValue.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// One key-order rule: an object that has the signature key lists the keys of
// `order` first, in that sequence.
struct Schema {
    std::string_view signature;
    std::vector<std::string_view> order;
};

// Writes a JSON tree as diff-friendly text: two-space indentation,
// `"key": value`, keys in schema order and then ascending.
class OrderedJsonWriter {
public:
    static const std::vector<Schema> &schemas();

    static void write(const JsonValue &value, std::string &out, int level = 0);
    static void writeString(std::string_view text, std::string &out);
    static void writeNumber(double value, std::string &out);

    // The keys of an object in the order they are written.
    static std::vector<const JsonObject::value_type *> orderedMembers(const JsonObject &object);
};

} // namespace vantor

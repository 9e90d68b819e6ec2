#pragma once

#include "JsonValue.h"

#include <algorithm>
#include <cstdint>
#include <span>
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

// Writes JSON as diff-friendly text: two-space indentation, `"key": value`,
// keys in schema order and then ascending by Unicode scalar value. The
// schemas are the caller's (the source records have theirs); without any,
// every object is written with its keys ascending.
class OrderedJsonWriter {
public:
    // With validateStrings, a string that is not valid UTF-8 is written as ""
    // (the only safe text for it). Without, the caller checks the whole output
    // once, which is much cheaper than checking every string.
    explicit OrderedJsonWriter(std::string &out, std::span<const Schema> schemas = {}, bool validateStrings = true)
        : m_out(out), m_schemas(schemas), m_validateStrings(validateStrings)
    {
    }

    void write(const JsonValue &value, int level = 0);
    // Appends the text of a whole tree to out.
    static void writeTo(const JsonValue &value, std::string &out, std::span<const Schema> schemas = {})
    {
        OrderedJsonWriter(out, schemas).write(value);
    }
    void writeString(std::string_view text);
    void writeInteger(int64_t value);
    void writeUnsigned(uint64_t value);
    void writeDouble(double value);
    void writeBool(bool value) { m_out += value ? "true" : "false"; }

    // One member of an object whose values are written by a callback, so that
    // records can be written without first being turned into a tree. `value`
    // is whatever the callback needs to find the member's value.
    template <typename Value>
    struct Member {
        std::string_view key;
        Value value;
        bool plainKey = false; // a field name: ASCII that needs no escaping
        size_t rank = 0;       // set by order()
    };
    // `inOrder` says the caller already listed the members in written order.
    template <typename Value, typename WriteValue>
    void writeObject(std::vector<Member<Value>> &members, int level, WriteValue &&writeValue, bool inOrder = false)
    {
        if (members.empty()) {
            m_out += "{}";
            return;
        }
        if (!inOrder) order(members);
        m_out += "{\n";
        for (size_t i = 0; i < members.size(); ++i) {
            indent(level + 1);
            if (members[i].plainKey) {
                m_out += '"';
                m_out.append(members[i].key);
                m_out += "\": ";
            } else {
                writeString(members[i].key);
                m_out += ": ";
            }
            writeValue(members[i], level + 1);
            m_out += i + 1 < members.size() ? std::string_view(",\n") : std::string_view("\n");
        }
        indent(level);
        m_out += '}';
    }

    template <typename List, typename WriteItem>
    void writeArray(const List &list, int level, WriteItem &&writeItem)
    {
        if (list.empty()) {
            m_out += "[]";
            return;
        }
        m_out += "[\n";
        size_t i = 0, n = list.size();
        for (const auto &item : list) {
            indent(level + 1);
            writeItem(item, level + 1);
            m_out += ++i < n ? std::string_view(",\n") : std::string_view("\n");
        }
        indent(level);
        m_out += ']';
    }

    // Puts members into written order: the first schema whose signature is
    // among the keys decides the leading keys, the rest follow ascending.
    template <typename Value>
    void order(std::vector<Member<Value>> &members) const
    {
        const Schema *schema = nullptr;
        for (const Schema &s : m_schemas) {
            if (std::any_of(members.begin(), members.end(), [&](const auto &m) { return m.key == s.signature; })) {
                schema = &s;
                break;
            }
        }
        for (auto &m : members) m.rank = schema ? rankIn(*schema, m.key) : 0;
        // string_view compares bytes, which for UTF-8 is the order of scalar values.
        std::sort(members.begin(), members.end(), [](const auto &a, const auto &b) {
            return a.rank != b.rank ? a.rank < b.rank : a.key < b.key;
        });
    }

    std::string &out() { return m_out; }
    void indent(int level) { m_out.append(size_t(level) * 2, ' '); }

private:
    static size_t rankIn(const Schema &schema, std::string_view key)
    {
        return size_t(std::find(schema.order.begin(), schema.order.end(), key) - schema.order.begin());
    }

    std::string &m_out;
    std::span<const Schema> m_schemas;
    bool m_validateStrings;
};

} // namespace vantor

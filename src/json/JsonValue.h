#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace vantor {

// A generic JSON value: the tree the writer prints, and the storage for the
// members of a file that the records do not know, kept so that saving never
// drops them.
class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    using Object = std::map<std::string, JsonValue, std::less<>>;
    // A number kept as the file wrote it, because no integer or double
    // here holds it (123456789012345678901234567890, 1e400); written back
    // byte for byte.
    struct RawNumber {
        std::string text;
        bool operator==(const RawNumber &) const = default;
    };
    enum class Type { Null, Bool, Int, UInt, Double, RawNumber, String, Array, Object };

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool b) : m_value(b) {}
    JsonValue(int v) : m_value(int64_t(v)) {}
    JsonValue(int64_t v) : m_value(v) {}
    JsonValue(uint64_t v) : m_value(v) {}
    JsonValue(double v) : m_value(v) {}
    JsonValue(RawNumber n) : m_value(std::move(n)) {}
    JsonValue(const char *s) : m_value(std::string(s)) {}
    JsonValue(std::string s) : m_value(std::move(s)) {}
    JsonValue(Array a) : m_value(std::move(a)) {}
    JsonValue(Object o) : m_value(std::move(o)) {}

    Type type() const { return static_cast<Type>(m_value.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isObject() const { return type() == Type::Object; }
    bool isArray() const { return type() == Type::Array; }
    bool isString() const { return type() == Type::String; }

    // The value as one type; each throws std::bad_variant_access when the
    // value is of another type (nothing is converted, unlike QJsonValue).
    bool asBool() const { return std::get<bool>(m_value); }
    int64_t asInt() const { return std::get<int64_t>(m_value); }
    uint64_t asUInt() const { return std::get<uint64_t>(m_value); }
    double asDouble() const { return std::get<double>(m_value); }
    const std::string &asRawNumber() const { return std::get<RawNumber>(m_value).text; }
    const std::string &asString() const { return std::get<std::string>(m_value); }
    const Array &asArray() const { return std::get<Array>(m_value); }
    Array &asArray() { return std::get<Array>(m_value); }
    const Object &asObject() const { return std::get<Object>(m_value); }
    Object &asObject() { return std::get<Object>(m_value); }

    bool operator==(const JsonValue &) const = default;

private:
    std::variant<std::nullptr_t, bool, int64_t, uint64_t, double, RawNumber, std::string, Array, Object> m_value;
};

using JsonObject = JsonValue::Object;
using JsonArray = JsonValue::Array;

} // namespace vantor

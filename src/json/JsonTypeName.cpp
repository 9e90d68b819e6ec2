/*
 * Names the kind of a JSON value with an English phrase. The simdjson overload turns its element
 * type into a JsonValue::Type and hands that to the other overload, so both sources share one
 * wording. The pointers returned are string literals: callers do not free them, and still have to
 * translate them.
 */
#include "JsonTypeName.h"

#include <QtGlobal>

#include <simdjson.h>

namespace vantor {

const char *jsonTypeName(JsonValue::Type type)
{
    switch (type) {
    case JsonValue::Type::Null: return QT_TRANSLATE_NOOP("JsonTypeName", "null");
    case JsonValue::Type::Bool: return QT_TRANSLATE_NOOP("JsonTypeName", "a boolean");
    // All four ways of storing a number share one phrase, so 5 and 1e400 read alike.
    case JsonValue::Type::Int:
    case JsonValue::Type::UInt:
    case JsonValue::Type::Double:
    case JsonValue::Type::RawNumber: return QT_TRANSLATE_NOOP("JsonTypeName", "a number");
    case JsonValue::Type::String: return QT_TRANSLATE_NOOP("JsonTypeName", "a string");
    case JsonValue::Type::Array: return QT_TRANSLATE_NOOP("JsonTypeName", "an array");
    case JsonValue::Type::Object: return QT_TRANSLATE_NOOP("JsonTypeName", "an object");
    }
    // Reached when type holds none of the enumerators; without a default label, compilers can warn
    // about a missing case.
    return QT_TRANSLATE_NOOP("JsonTypeName", "a value");
}

const char *jsonTypeName(const simdjson::dom::element &e)
{
    switch (e.type()) {
    case simdjson::dom::element_type::ARRAY: return jsonTypeName(JsonValue::Type::Array);
    case simdjson::dom::element_type::OBJECT: return jsonTypeName(JsonValue::Type::Object);
    case simdjson::dom::element_type::INT64: return jsonTypeName(JsonValue::Type::Int);
    case simdjson::dom::element_type::UINT64: return jsonTypeName(JsonValue::Type::UInt);
    case simdjson::dom::element_type::DOUBLE: return jsonTypeName(JsonValue::Type::Double);
    case simdjson::dom::element_type::STRING: return jsonTypeName(JsonValue::Type::String);
    case simdjson::dom::element_type::BOOL: return jsonTypeName(JsonValue::Type::Bool);
    case simdjson::dom::element_type::NULL_VALUE: return jsonTypeName(JsonValue::Type::Null);
    }
    return QT_TRANSLATE_NOOP("JsonTypeName", "a value");
}

} // namespace vantor

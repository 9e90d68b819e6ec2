#pragma once

#include "JsonValue.h"

namespace simdjson::dom {
class element;
}

namespace vantor {

// The kind of a parsed JSON value as reading errors name it: "an array",
// "a string", "null", ... In English; the texts are marked for translation
// in the context "JsonTypeName", for messages to translate them with.
const char *jsonTypeName(JsonValue::Type type);
const char *jsonTypeName(const simdjson::dom::element &e);

} // namespace vantor

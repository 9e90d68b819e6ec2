#pragma once

namespace simdjson::dom {
class element;
}

namespace vantor {

// The kind of a parsed JSON value as reading errors name it: "an array",
// "a string", "null", ...
const char *jsonTypeName(const simdjson::dom::element &e);

} // namespace vantor

#pragma once

#include "AppVersion.h"
#include "JsonValue.h"
#include "Result.h"
#include "Source.h"
#include "SourceReadError.h"

#include <simdjson.h>

#include <string_view>
#include <vector>

namespace vantor {

// Strict typed reading of the source records from parsed JSON: required keys
// must be there and non-null, every value must have its JSON type, nothing is
// coerced. Members the records do not know are kept as they are.
class RecordReader {
public:
    static Result<Source, SourceReadError> readSource(simdjson::dom::element root);
    static Result<AppVersion, SourceReadError> readVersion(simdjson::dom::element value);
    static Result<std::vector<AppVersion>, SourceReadError> readVersionList(simdjson::dom::element value);

    // Any parsed value as a generic tree.
    static JsonValue toJsonValue(simdjson::dom::element value);

    // Parses bytes, turning a syntax error into a message with line and column.
    // When `padded` is set, the caller guarantees simdjson::SIMDJSON_PADDING
    // readable bytes after the text, which saves a copy of the whole file.
    static Result<simdjson::dom::element, SourceReadError> parse(simdjson::dom::parser &parser,
                                                                 std::string_view bytes, bool padded = false);
};

} // namespace vantor

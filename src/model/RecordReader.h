#pragma once

#include "AppMode.h"
#include "AppVersion.h"
#include "JsonValue.h"
#include "Result.h"
#include "Source.h"
#include "SourceJsonError.h"

#include <functional>
#include <string_view>
#include <vector>

namespace simdjson::dom {
class element;
class parser;
}

namespace vantor {

class WideNumbers;

// Strict typed reading of the source records from parsed JSON: required keys
// must be there and non-null, every value must have its JSON type, nothing is
// coerced. Members the records do not know are kept as they are.
class RecordReader {
public:
    // Receives the apps as they are read instead of the source keeping them;
    // lets a caller write each app out while other threads still read.
    struct AppHandler {
        // Once, before any app: how many chunks the apps come in, and how many apps.
        std::function<void(size_t chunks, size_t count)> begin;
        // Each app, on the thread that read it; one chunk's apps come in order.
        std::function<void(size_t chunk, size_t index, StoreApp &&app)> take;
        // Nothing looks at the parsed apps again once they are read, so the
        // memory of their parsed strings is given back as the reading goes.
        bool releaseRead = false;
    };

    // `wide` is what parse() found of the numbers simdjson cannot hold.
    static Result<Source, SourceJsonError> readSource(simdjson::dom::element root, const WideNumbers &wide,
                                                      const AppHandler *handler = nullptr);
    // One item of a source's "apps" list, parsed on its own, as readSource
    // reads it for a handler: `index` is its place in the list, for the
    // places in messages and in `duplicates`, where keys named twice go.
    static Result<StoreApp, SourceJsonError> readListedApp(simdjson::dom::element app, size_t index,
                                                           const WideNumbers &wide,
                                                           std::vector<DuplicateKey> &duplicates);
    // Tesk when "apps" is an array of objects and one has a "marketplaceID" key.
    static AppMode detectMode(simdjson::dom::element root);
    // Versions in their JSON form (an array of version objects), as the
    // clipboard carries them.
    static Result<std::vector<AppVersion>, SourceJsonError> readVersionList(std::string_view json);

    // Any parsed value as a generic tree.
    static JsonValue toJsonValue(simdjson::dom::element value, const WideNumbers &wide);

    // Parses bytes, turning a syntax error into a message with line and column.
    // When `padded` is set, the caller guarantees simdjson::SIMDJSON_PADDING
    // readable bytes after the text, which saves a copy of the whole file.
    // A leading byte-order mark is skipped. Numbers that simdjson cannot hold
    // (integers past 64 bits, 1e400) are collected in `wide`, which the
    // reading calls then need and which must outlive them, as must bytes.
    static Result<simdjson::dom::element, SourceJsonError> parse(simdjson::dom::parser &parser,
                                                                 std::string_view bytes, bool padded,
                                                                 WideNumbers &wide);
};

} // namespace vantor

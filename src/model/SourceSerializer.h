#pragma once

#include "AppMode.h"
#include "OrderedJsonWriter.h"
#include "Result.h"
#include "Source.h"
#include "SourceEncodeError.h"
#include "SourceReadError.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantor {

struct DecodedSource {
    Source source;
    AppMode mode;
};

// The one reader and writer of source JSON.
class SourceSerializer {
public:
    static Result<DecodedSource, SourceReadError> decode(std::string_view bytes);

    static Result<std::string, SourceEncodeError> encode(const Source &source, AppMode mode);
    // The same text, or "// Failed to encode source" when it cannot be made.
    static std::string encodeString(const Source &source, AppMode mode);
    static constexpr std::string_view failedEncodeText = "// Failed to encode source";

    static const std::vector<Schema> &schemas() { return OrderedJsonWriter::schemas(); }
};

} // namespace vantor

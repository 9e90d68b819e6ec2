#pragma once

#include "JsonValue.h"
#include "Result.h"
#include "SourceJsonError.h"
#include "SourceRepair.h"
#include "SourceSerializer.h"

#include <string_view>
#include <vector>

namespace vantor {

struct RepairedSource {
    DecodedSource decoded;
    std::vector<SourceRepair> repairs; // empty when the file was a source as it stood
};

// Reads the sources publishers actually have. Files written by older tools
// often lack keys a source requires or use an older layout; this mends those
// faults in the file's JSON tree, listing each repair, and then reads the
// mended text strictly, so the strict reader stays the one judge of what a
// source is. Faults without a sound repair stay reading errors.
class SourceRepairer {
public:
    // The source as read strictly when it can be; else the repaired source with
    // its repairs; else the reading error (the strict one when nothing could
    // be repaired, or the fault that is left after the repairs).
    static Result<RepairedSource, SourceJsonError> decode(std::string_view bytes);
    // The same after a strict read of bytes failed with strictError.
    static Result<RepairedSource, SourceJsonError> decodeRepaired(std::string_view bytes,
                                                                  const SourceJsonError &strictError);

    // Any JSON text as a generic tree; syntax errors as the strict reader words them.
    static Result<JsonValue, SourceJsonError> readTree(std::string_view bytes);

    // Mends a parsed source in place and lists what was done, in file order.
    // Fails when a value a repair would use has the wrong type.
    static Result<std::vector<SourceRepair>, SourceJsonError> repair(JsonValue &root);
};

} // namespace vantor

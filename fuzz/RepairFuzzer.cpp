// The repairing reader, for any input: it never crashes, and repairing is a
// fixed point: what a repaired source writes reads again strictly, with no
// repair left to make, and writes the same bytes.
#include "SourceRepairer.h"
#include "SourceSerializer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    auto repaired = SourceRepairer::decode(input);
    if (!repaired) return 0;
    auto text = SourceSerializer::encode(repaired->decoded.source, repaired->decoded.mode);
    if (!text) std::abort();
    auto again = SourceRepairer::decode(*text);
    if (!again || !again->repairs.empty()) {
        std::fprintf(stderr, "a repaired source needs repairs again\n");
        std::abort();
    }
    auto textAgain = SourceSerializer::encode(again->decoded.source, again->decoded.mode);
    if (!textAgain || *textAgain != *text) {
        std::fprintf(stderr, "repairing a repaired source changed it\n");
        std::abort();
    }
    return 0;
}

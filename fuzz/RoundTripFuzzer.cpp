// For any input: reading never crashes, and whatever reads writes back to a
// text that reads and writes again to the same bytes, in both source types.
#include "model/SourceSerializer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    auto decoded = SourceSerializer::decode(std::string_view(reinterpret_cast<const char *>(data), size));
    if (!decoded) return 0;
    for (AppMode mode : allAppModes) {
        auto first = SourceSerializer::encode(decoded->source, mode);
        if (!first) std::abort(); // every number read from JSON is finite
        auto again = SourceSerializer::decode(*first);
        if (!again) {
            std::fprintf(stderr, "written text does not read: %s\n", again.error().message().c_str());
            std::abort();
        }
        auto second = SourceSerializer::encode(again->source, mode);
        if (!second || *second != *first) {
            std::fprintf(stderr, "round trip changed the text\n");
            std::abort();
        }
        if (SourceSerializer::encodeString(decoded->source, mode) != *first) std::abort();
    }
    return 0;
}

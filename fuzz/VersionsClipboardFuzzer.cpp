// The versions' clipboard format, for any pasted text: reading never
// crashes, and what reads writes a text that pastes and copies again to the
// same bytes.
#include "SourceSerializer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    auto versions = SourceSerializer::decodeVersions(std::string_view(reinterpret_cast<const char *>(data), size));
    if (!versions) return 0;
    const std::string text = SourceSerializer::encodeVersions(*versions);
    auto again = SourceSerializer::decodeVersions(text);
    if (!again || SourceSerializer::encodeVersions(*again) != text) {
        std::fprintf(stderr, "copied versions do not paste back the same\n");
        std::abort();
    }
    return 0;
}

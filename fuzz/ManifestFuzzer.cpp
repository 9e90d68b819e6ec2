// An ADP's manifest.json, for any bytes: reading it never crashes.
#include "ADPInspector.h"

#include <cstdint>

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ADPInspector::parseManifest(std::string_view(reinterpret_cast<const char *>(data), size));
    return 0;
}

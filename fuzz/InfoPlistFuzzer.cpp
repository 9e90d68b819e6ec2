// An .ipa's Info.plist, XML or binary, for any bytes: our limits around
// libplist hold and reading never crashes.
#include "IPAInspector.h"

#include <cstdint>

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    IPAInspector::parseInfoPlist(std::string_view(reinterpret_cast<const char *>(data), size));
    return 0;
}

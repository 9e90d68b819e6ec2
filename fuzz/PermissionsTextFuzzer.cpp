// The app form's permission texts, for anything typed or pasted: parsing
// never crashes, and the text made from what was parsed parses to the same.
#include "PermissionsText.h"

#include <cstdint>
#include <cstdlib>

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    const auto entitlements = PermissionsText::parseEntitlements(input);
    if (PermissionsText::parseEntitlements(PermissionsText::entitlementsText(entitlements)) != entitlements)
        std::abort();
    const auto privacy = PermissionsText::parsePrivacy(input);
    if (PermissionsText::parsePrivacy(PermissionsText::privacyText(privacy)) != privacy) std::abort();
    return 0;
}

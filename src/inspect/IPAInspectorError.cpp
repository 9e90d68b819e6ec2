#include "IPAInspectorError.h"

namespace vantor {

std::string IPAInspectorError::message() const
{
    switch (m_case) {
    case Case::NotReadable: return "Could not read the .ipa file.";
    case Case::NoAppBundle: return "No Payload/*.app found inside the .ipa.";
    case Case::NoInfoPlist: return "No Info.plist found inside the app bundle.";
    case Case::MalformedInfoPlist: return "The Info.plist could not be parsed.";
    case Case::PropertyListUnreadable:
        return "The app's Info.plist is not a property list (neither XML nor binary).";
    }
    return {};
}

} // namespace vantor

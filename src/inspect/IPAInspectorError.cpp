#include "IPAInspectorError.h"

namespace vantor {

std::string IPAInspectorError::message() const
{
    switch (m_kind) {
    case Kind::NotReadable: return "Could not read the .ipa file.";
    case Kind::NoAppBundle: return "No Payload/*.app found inside the .ipa.";
    case Kind::NoInfoPlist: return "No Info.plist found inside the app bundle.";
    case Kind::MalformedInfoPlist: return "The Info.plist could not be parsed.";
    case Kind::PropertyListUnreadable:
        return "The app's Info.plist is not a property list (neither XML nor binary).";
    }
    return {};
}

} // namespace vantor

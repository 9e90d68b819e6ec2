#include "ADPInspectorError.h"

namespace vantor {

std::string ADPInspectorError::message() const
{
    switch (m_kind) {
    case Kind::UnzipFailed:
        return m_detail.empty() ? "Could not unzip the ADP package." : "Could not unzip the ADP package: " + m_detail + ".";
    case Kind::NoManifest: return "No manifest.json was found in the ADP package.";
    case Kind::MalformedManifest: return "The ADP's manifest.json could not be parsed.";
    case Kind::FolderNotTrashed:
        return "The ADP package was not unpacked because \"" + m_detail
             + "\" already exists and could not be moved to the trash.";
    case Kind::MoveFailed:
    case Kind::TooLarge:
    case Kind::NotEnoughSpace:
    case Kind::ManifestTooLarge: return m_detail;
    }
    return {};
}

} // namespace vantor

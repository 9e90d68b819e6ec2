#include "ADPInspectorError.h"

namespace vantor {

std::string ADPInspectorError::message() const
{
    switch (m_case) {
    case Case::UnzipFailed:
        return m_detail.empty() ? "Could not unzip the ADP package." : "Could not unzip the ADP package: " + m_detail + ".";
    case Case::NoManifest: return "No manifest.json was found in the ADP package.";
    case Case::MalformedManifest: return "The ADP's manifest.json could not be parsed.";
    case Case::FolderNotTrashed:
        return "The ADP package was not unpacked because \"" + m_detail
             + "\" already exists and could not be moved to the trash.";
    case Case::MoveFailed:
    case Case::TooLarge:
    case Case::NotEnoughSpace:
    case Case::ManifestTooLarge: return m_detail;
    }
    return {};
}

} // namespace vantor

#pragma once

#include "ADPMetadata.h"
#include "IPAMetadata.h"

#include "AppVersion.h"
#include "SourceEdit.h"
#include "StoreApp.h"

#include <filesystem>

class QString;
class QWidget;

namespace vantor {

class SourceStore;

// Pre-filling the selected app from a package: an .ipa (Wend) or an ADP's
// manifest.json (Tesk). Each import adds one version at the top; the new
// version's download URL is left for the user to fill in.
class VersionImport {
public:
    VersionImport() = delete;

    static AppVersion versionFromADP(const ADPMetadata &metadata);
    static AppVersion versionFromIPA(const IPAMetadata &metadata);

    // What an .ipa does to an app, as edits of one step: blank name and
    // bundle ID are filled in, missing privacy texts added (present ones
    // kept), and the new version goes on top.
    static SourceEdits ipaEdits(const StoreApp &app, const IPAMetadata &metadata);

    // Inserts the ADP's version at the top of the selected app's versions,
    // as one step with that name.
    static void addADPVersion(SourceStore &store, const ADPMetadata &metadata, const QString &stepName);

    // Reads the .ipa and applies it to the selected app, then has the forms
    // rebuild. A failure is shown to the user and changes nothing.
    static bool importIPA(SourceStore &store, const std::filesystem::path &ipa, QWidget *dialogParent);
    // The same for a manifest.json on its own.
    static bool importManifest(SourceStore &store, const std::filesystem::path &manifest, QWidget *dialogParent);
};

} // namespace vantor

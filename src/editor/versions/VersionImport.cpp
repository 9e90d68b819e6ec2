#include "VersionImport.h"

#include "ADPInspector.h"
#include "IPAInspector.h"

#include "BlankText.h"
#include "BusyCursor.h"
#include "Prompter.h"
#include "SourceStore.h"

namespace vantor {

namespace {

AppVersion newVersion(const std::string &version, const std::string &build, int64_t size,
                      const std::optional<std::string> &minOSVersion)
{
    AppVersion v;
    v.version = version.empty() ? "1.0" : version;
    v.buildVersion = build.empty() ? "1" : build;
    v.date = currentDateText();
    v.size = size;
    v.minOSVersion = minOSVersion;
    return v;
}

} // namespace

AppVersion VersionImport::versionFromADP(const ADPMetadata &metadata)
{
    return newVersion(metadata.shortVersionString, metadata.bundleVersion, metadata.sizeBytes, metadata.minOSVersion);
}

AppVersion VersionImport::versionFromIPA(const IPAMetadata &metadata)
{
    return newVersion(metadata.version, metadata.buildVersion, metadata.sizeBytes, metadata.minOSVersion);
}

void VersionImport::applyIPA(StoreApp &app, const IPAMetadata &metadata)
{
    if (isBlank(app.name)) app.name = metadata.name;
    if (isBlank(app.bundleIdentifier)) app.bundleIdentifier = metadata.bundleIdentifier;
    for (const auto &[key, reason] : metadata.privacy)
        app.appPermissions.privacy.try_emplace(key, reason);
    app.versions.insert(app.versions.begin(), versionFromIPA(metadata));
}

void VersionImport::addADPVersion(SourceStore &store, const ADPMetadata &metadata)
{
    const AppVersion version = versionFromADP(metadata);
    store.updateSelectedApp([&](StoreApp &app) { app.versions.insert(app.versions.begin(), version); });
}

bool VersionImport::importIPA(SourceStore &store, const std::filesystem::path &ipa, QWidget *dialogParent)
{
    const auto metadata = [&] {
        BusyCursor busy; // unzip blocks until it has read the package
        return IPAInspector::inspect(ipa);
    }();
    if (!metadata) {
        Prompter::current().presentError(dialogParent, QString::fromStdString(metadata.error().message()));
        return false;
    }
    store.updateSelectedApp([&](StoreApp &app) { applyIPA(app, *metadata); });
    emit store.selectionDidChange();
    return true;
}

bool VersionImport::importManifest(SourceStore &store, const std::filesystem::path &manifest, QWidget *dialogParent)
{
    const auto metadata = ADPInspector::readManifest(manifest);
    if (!metadata) {
        Prompter::current().presentError(dialogParent, QString::fromStdString(metadata.error().message()));
        return false;
    }
    addADPVersion(store, *metadata);
    emit store.selectionDidChange();
    return true;
}

} // namespace vantor

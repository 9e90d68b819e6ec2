/*
 * Turns the metadata read from an .ipa or a manifest.json into changes to the store's selected
 * app. The import functions read the file through an inspector, show an error and stop if that
 * fails, and otherwise build a version from the metadata and hand it to the store. An .ipa also
 * supplies app fields, while a manifest adds just a version. Both then emit selectionDidChange()
 * on the store.
 */
#include "VersionImport.h"

#include "ADPInspector.h"
#include "IPAInspector.h"

#include "BlankText.h"
#include "BusyCursor.h"
#include "Prompter.h"
#include "SourceStore.h"

#include <QCoreApplication>

namespace vantor {

namespace {

AppVersion newVersion(const std::string &version, const std::string &build, int64_t size,
                      const std::optional<std::string> &minOSVersion)
{
    AppVersion v;
    // An empty version becomes "1.0" and an empty build "1"; an absent minimum OS stays absent.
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

SourceEdits VersionImport::ipaEdits(const StoreApp &app, const IPAMetadata &metadata)
{
    const EditPlace::InApp place{app.id};
    SourceEdits edits;
    if (isBlank(app.name)) edits.push_back(makeFieldEdit(place, &StoreApp::name, metadata.name));
    if (isBlank(app.bundleIdentifier))
        edits.push_back(makeFieldEdit(place, &StoreApp::bundleIdentifier, metadata.bundleIdentifier));
    AppPermissions permissions = app.appPermissions;
    // try_emplace leaves a key that is already present untouched, so the app's own reason wins
    // over the package's.
    for (const auto &[key, reason] : metadata.privacy)
        permissions.privacy.try_emplace(key, reason);
    // Without a new key the copy still equals the original and no edit is made.
    if (permissions != app.appPermissions)
        edits.push_back(makeFieldEdit(place, &StoreApp::appPermissions, std::move(permissions)));
    edits.push_back(VersionsPresence::inserting(app.id, 0, {versionFromIPA(metadata)}));
    return edits;
}

void VersionImport::addADPVersion(SourceStore &store, const ADPMetadata &metadata, const QString &stepName)
{
    // With no app selected there is nothing to insert into, and the call returns without a step.
    if (const StoreApp *app = store.selectedApp())
        store.insertVersions(stepName, app->id, 0, {versionFromADP(metadata)});
}

bool VersionImport::importIPA(SourceStore &store, const std::filesystem::path &ipa, QWidget *dialogParent)
{
    // The lambda's scope ends the busy cursor before an error dialog can appear.
    const auto metadata = [&] {
        BusyCursor busy; // unzip blocks until it has read the package
        return IPAInspector::inspect(ipa);
    }();
    if (!metadata) {
        Prompter::current().presentError(dialogParent, QString::fromStdString(metadata.error().message()));
        return false;
    }
    if (const StoreApp *app = store.selectedApp())
        store.perform(QCoreApplication::translate("VersionImport", "Import .ipa"), ipaEdits(*app, *metadata),
                      Selection::app(app->id));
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
    addADPVersion(store, *metadata, QCoreApplication::translate("VersionImport", "Import manifest.json"));
    emit store.selectionDidChange();
    return true;
}

} // namespace vantor

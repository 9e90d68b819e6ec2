#include "Validator.h"

#include "AppSettings.h"
#include "BlankText.h"
#include "QtText.h"

#include <QCoreApplication>

#include <algorithm>

namespace vantor {

namespace {

// Findings are shown to the user: each goes through translation, with the
// stored texts filled in afterwards.
std::string text(const char *message) { return toUtf8(QCoreApplication::translate("Validator", message)); }
template <typename... Texts>
std::string text(const char *message, const Texts &...texts)
{
    // One pass over the placeholders, so a stored text holding "%2" stays as it is.
    return toUtf8(QCoreApplication::translate("Validator", message).arg(toQString(texts)...));
}

// An absent optional text counts as blank.
bool isBlankOptional(const std::optional<std::string> &text) { return !text || isBlank(*text); }

void validateApp(const StoreApp &app, AppMode mode, std::vector<ValidationIssue> &issues)
{
    const std::string &name = app.name;
    auto appError = [&](std::string message) {
        issues.push_back({Severity::Error, std::move(message), app.bundleIdentifier});
    };

    if (isBlank(app.name)) appError(text(QT_TRANSLATE_NOOP("Validator", "App is missing a name.")));
    if (isBlank(app.bundleIdentifier))
        issues.push_back({Severity::Error, text(QT_TRANSLATE_NOOP("Validator", "App \"%1\" is missing a bundle identifier."), name), std::nullopt});
    if (isBlank(app.developerName)) appError(text(QT_TRANSLATE_NOOP("Validator", "%1: developerName is required."), name));
    if (isBlank(app.localizedDescription)) appError(text(QT_TRANSLATE_NOOP("Validator", "%1: localizedDescription is required."), name));
    if (isBlank(app.iconURL)) appError(text(QT_TRANSLATE_NOOP("Validator", "%1: iconURL is required."), name));
    if (app.versions.empty()) appError(text(QT_TRANSLATE_NOOP("Validator", "%1: at least one version is required."), name));
    if (app.category) {
        const auto &known = StoreApp::knownCategories;
        if (std::find(known.begin(), known.end(), *app.category) == known.end())
            issues.push_back({Severity::Warning, text(QT_TRANSLATE_NOOP("Validator", "%1: unknown category \"%2\"."), name, *app.category),
                              app.bundleIdentifier});
    }
    if (mode == AppMode::Tesk && isBlankOptional(app.marketplaceID)) appError(text(QT_TRANSLATE_NOOP("Validator", "Tesk: %1 requires a marketplaceID."), name));

    for (const AppVersion &version : app.versions) {
        const std::string label =
            text(QT_TRANSLATE_NOOP("Validator", "%1 %2 (%3)"), name, version.version, version.buildVersion);
        if (isBlank(version.downloadURL)) appError(text(QT_TRANSLATE_NOOP("Validator", "%1: downloadURL is required."), label));
        if (version.size < 1)
            issues.push_back({Severity::Warning, text(QT_TRANSLATE_NOOP("Validator", "%1: size is 0 bytes."), label), app.bundleIdentifier});
    }
}

} // namespace

std::vector<ValidationIssue> Validator::validate(const Source &source, AppMode mode)
{
    std::vector<ValidationIssue> issues;
    if (isBlank(source.name)) issues.push_back({Severity::Error, text(QT_TRANSLATE_NOOP("Validator", "Source name is required.")), std::nullopt});
    if (source.apps.empty()) issues.push_back({Severity::Warning, text(QT_TRANSLATE_NOOP("Validator", "Source has no apps.")), std::nullopt});
    if (mode == AppMode::Tesk && isBlankOptional(source.fediUsername))
        issues.push_back({Severity::Warning,
                          text(QT_TRANSLATE_NOOP("Validator", "Tesk: fediUsername is required to federate on %1."),
                               AppSettings::publicSourceDirectoryHost),
                          std::nullopt});
    for (const StoreApp &app : source.apps) validateApp(app, mode, issues);
    return issues;
}

} // namespace vantor

#include "Validator.h"

#include "AppSettings.h"
#include "BlankText.h"

#include <algorithm>

namespace vantor {

namespace {

// An absent optional text counts as blank.
bool isBlankOptional(const std::optional<std::string> &text) { return !text || isBlank(*text); }

void validateApp(const StoreApp &app, AppMode mode, std::vector<ValidationIssue> &issues)
{
    const std::string &name = app.name;
    auto appError = [&](std::string message) {
        issues.push_back({Severity::Error, std::move(message), app.bundleIdentifier});
    };

    if (isBlank(app.name)) appError("App is missing a name.");
    if (isBlank(app.bundleIdentifier))
        issues.push_back({Severity::Error, "App \"" + name + "\" is missing a bundle identifier.", std::nullopt});
    if (isBlank(app.developerName)) appError(name + ": developerName is required.");
    if (isBlank(app.localizedDescription)) appError(name + ": localizedDescription is required.");
    if (isBlank(app.iconURL)) appError(name + ": iconURL is required.");
    if (app.versions.empty()) appError(name + ": at least one version is required.");
    if (app.category) {
        const auto &known = StoreApp::knownCategories;
        if (std::find(known.begin(), known.end(), *app.category) == known.end())
            issues.push_back({Severity::Warning, name + ": unknown category \"" + *app.category + "\".",
                              app.bundleIdentifier});
    }
    if (mode == AppMode::Tesk && isBlankOptional(app.marketplaceID)) appError("Tesk: " + name + " requires a marketplaceID.");

    for (const AppVersion &version : app.versions) {
        const std::string label = name + " " + version.version + " (" + version.buildVersion + ")";
        if (isBlank(version.downloadURL)) appError(label + ": downloadURL is required.");
        if (version.size < 1)
            issues.push_back({Severity::Warning, label + ": size is 0 bytes.", app.bundleIdentifier});
    }
}

} // namespace

std::vector<ValidationIssue> Validator::validate(const Source &source, AppMode mode)
{
    std::vector<ValidationIssue> issues;
    if (isBlank(source.name)) issues.push_back({Severity::Error, "Source name is required.", std::nullopt});
    if (source.apps.empty()) issues.push_back({Severity::Warning, "Source has no apps.", std::nullopt});
    if (mode == AppMode::Tesk && isBlankOptional(source.fediUsername))
        issues.push_back({Severity::Warning,
                          "Tesk: fediUsername is required to federate on "
                              + std::string(AppSettings::publicSourceDirectoryHost) + ".",
                          std::nullopt});
    for (const StoreApp &app : source.apps) validateApp(app, mode, issues);
    return issues;
}

} // namespace vantor

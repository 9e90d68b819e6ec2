/*
 * Checks a source and returns its findings as a list. placedFindings starts with the result of
 * sourceFindings and hands that same vector to validateApp for one app after another, so findings
 * are only appended and keep document order. validate takes the same path and then strips the
 * places. The mode matters for two rules, the Tesk ones on fediUsername and marketplaceID. No
 * state is kept between calls, so one app can be checked again through addAppFindings.
 */
#include "Validator.h"

#include "BlankText.h"
#include "QtText.h"

#include <QCoreApplication>

#include <algorithm>

namespace vantor {

namespace {

// Findings are shown to the user: each goes through translation, with the
// stored texts filled in afterwards.
std::string text(const char *message) { return toUtf8(QCoreApplication::translate("Validator", message)); }
// A call with a message alone picks the plain overload above, so arg() here has at least one text
// to fill in.
template <typename... Texts>
std::string text(const char *message, const Texts &...texts)
{
    // One pass over the placeholders, so a stored text holding "%2" stays as it is.
    return toUtf8(QCoreApplication::translate("Validator", message).arg(shownText(texts)...));
}

// An absent optional text counts as blank.
bool isBlankOptional(const std::optional<std::string> &text) { return !text || isBlank(*text); }

// The checks do not depend on each other, so one app can yield several findings; nothing returns
// early after an error.
void validateApp(const StoreApp &app, int appIndex, AppMode mode, std::vector<PlacedIssue> &issues)
{
    using Field = FindingField;
    // May be blank, in which case the messages below that start with the name begin with the bare
    // colon.
    const std::string &name = app.name;
    auto add = [&](Severity severity, std::string message, Field field, std::optional<std::string> bundleID,
                   int versionIndex = -1) {
        // The values follow the member order of PlacedIssue. Both indexes are plain ints, so
        // swapping them would still compile but point at the wrong place.
        issues.push_back({{severity, std::move(message), std::move(bundleID)}, appIndex, versionIndex, field});
    };
    auto appError = [&](std::string message, Field field) {
        add(Severity::Error, std::move(message), field, app.bundleIdentifier);
    };

    // QT_TRANSLATE_NOOP only marks the literal for Qt's string extraction; the lookup happens in
    // text(). Its context must stay "Validator" in both places or the translation is not found.
    if (isBlank(app.name)) appError(text(QT_TRANSLATE_NOOP("Validator", "App is missing a name.")), Field::AppName);
    // Goes through add instead of appError because there is no identifier to attach: the finding
    // carries nullopt, not a blank string.
    if (isBlank(app.bundleIdentifier))
        add(Severity::Error, text(QT_TRANSLATE_NOOP("Validator", "App \"%1\" is missing a bundle identifier."), name),
            Field::AppBundleID, std::nullopt);
    if (isBlank(app.developerName))
        appError(text(QT_TRANSLATE_NOOP("Validator", "%1: developerName is required."), name), Field::AppDeveloper);
    if (isBlank(app.localizedDescription))
        appError(text(QT_TRANSLATE_NOOP("Validator", "%1: localizedDescription is required."), name), Field::AppDescription);
    if (isBlank(app.iconURL)) appError(text(QT_TRANSLATE_NOOP("Validator", "%1: iconURL is required."), name), Field::AppIcon);
    if (app.versions.empty())
        appError(text(QT_TRANSLATE_NOOP("Validator", "%1: at least one version is required."), name), Field::AppVersions);
    // The category is optional: an absent one gives no finding, and one outside the known list
    // gives a warning, not an error.
    if (app.category) {
        const auto &known = StoreApp::knownCategories;
        if (std::find(known.begin(), known.end(), *app.category) == known.end())
            add(Severity::Warning, text(QT_TRANSLATE_NOOP("Validator", "%1: unknown category \"%2\"."), name, *app.category),
                Field::AppCategory, app.bundleIdentifier);
    }
    if (mode == AppMode::Tesk && isBlankOptional(app.marketplaceID))
        appError(text(QT_TRANSLATE_NOOP("Validator", "Tesk: %1 requires a marketplaceID."), name), Field::AppMarketplaceID);

    // With no versions the loop does not run, and the error above is the only finding about them.
    for (std::size_t v = 0; v < app.versions.size(); ++v) {
        const AppVersion &version = app.versions[v];
        const int versionIndex = static_cast<int>(v);
        const bool noDownload = isBlank(version.downloadURL);
        const bool noSize = version.size < 1;
        if (!noDownload && !noSize)
            continue; // most versions: no label to make
        // In the untranslated text, name "Notes", version "1.2" and build "34" give "Notes 1.2
        // (34)", which then opens the messages below. A version lacking both URL and size gets two
        // findings with this label.
        const std::string label =
            text(QT_TRANSLATE_NOOP("Validator", "%1 %2 (%3)"), name, version.version, version.buildVersion);
        if (noDownload)
            add(Severity::Error, text(QT_TRANSLATE_NOOP("Validator", "%1: downloadURL is required."), label),
                Field::VersionDownloadURL, app.bundleIdentifier, versionIndex);
        if (noSize)
            add(Severity::Warning, text(QT_TRANSLATE_NOOP("Validator", "%1: size is 0 bytes."), label), Field::VersionSize,
                app.bundleIdentifier, versionIndex);
    }
}

} // namespace

std::vector<ValidationIssue> Validator::validate(const Source &source, AppMode mode, const QString &directoryHost)
{
    std::vector<PlacedIssue> placed = placedFindings(source, mode, directoryHost);
    std::vector<ValidationIssue> issues;
    issues.reserve(placed.size());
    // Moving is fine here because the placed list is local and is dropped on return.
    for (PlacedIssue &finding : placed)
        issues.push_back(std::move(finding.issue));
    return issues;
}

std::vector<PlacedIssue> Validator::placedFindings(const Source &source, AppMode mode, const QString &directoryHost)
{
    std::vector<PlacedIssue> issues = sourceFindings(source, mode, directoryHost);
    // The position in source.apps becomes the finding's appIndex, so the indexes hold only until
    // apps are inserted, removed or reordered.
    for (std::size_t a = 0; a < source.apps.size(); ++a)
        validateApp(source.apps[a], static_cast<int>(a), mode, issues);
    return issues;
}

// Appends without clearing, so the caller must first remove any older findings for this app.
void Validator::addAppFindings(const StoreApp &app, int appIndex, AppMode mode, std::vector<PlacedIssue> &findings)
{
    validateApp(app, appIndex, mode, findings);
}

std::vector<PlacedIssue> Validator::sourceFindings(const Source &source, AppMode mode, const QString &directoryHost)
{
    using Field = FindingField;
    std::vector<PlacedIssue> issues;
    auto add = [&](Severity severity, std::string message, Field field) {
        // Both indexes are -1 and the identifier is absent, which marks the finding as belonging
        // to the source itself.
        issues.push_back({{severity, std::move(message), std::nullopt}, -1, -1, field});
    };
    if (isBlank(source.name)) add(Severity::Error, text(QT_TRANSLATE_NOOP("Validator", "Source name is required.")), Field::SourceName);
    if (source.apps.empty()) add(Severity::Warning, text(QT_TRANSLATE_NOOP("Validator", "Source has no apps.")), Field::SourceApps);
    if (mode == AppMode::Tesk && isBlankOptional(source.fediUsername))
        add(Severity::Warning,
            text(QT_TRANSLATE_NOOP("Validator", "Tesk: fediUsername is required to federate on %1."),
                 toUtf8(directoryHost)),
            Field::SourceFederation);
    // One warning for each recorded duplicate. An empty path means the top level and selects the
    // wording without a place.
    for (const DuplicateKey &duplicate : source.duplicateKeys) {
        add(Severity::Warning,
            duplicate.path.empty()
                ? text(QT_TRANSLATE_NOOP("Validator", "Duplicate key “%1” at the top level; the later value is used."),
                       duplicate.key)
                : text(QT_TRANSLATE_NOOP("Validator", "Duplicate key “%1” in %2; the later value is used."),
                       duplicate.key, duplicate.path),
            Field::None);
    }
    return issues;
}

} // namespace vantor

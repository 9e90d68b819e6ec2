#pragma once

#include "Severity.h"

#include <optional>
#include <string>

namespace vantor {

// One finding of the validator.
struct ValidationIssue {
    Severity severity = Severity::Error;
    std::string message;
    // The app's bundle identifier exactly as stored; absent for source-level
    // findings and for a missing bundle identifier.
    std::optional<std::string> appBundleID;

    bool operator==(const ValidationIssue &) const = default;
};

// The field of the form a finding is about.
enum class FindingField {
    None,
    SourceName,
    SourceApps,
    SourceFederation,
    SourceIcon,
    SourceHeader,
    SourceWebsite,
    SourcePatreon,
    SourceNews,
    AppName,
    AppBundleID,
    AppDeveloper,
    AppDescription,
    AppIcon,
    AppCategory,
    AppMarketplaceID,
    AppScreenshots,
    AppVersions,
    VersionDownloadURL,
    VersionSize,
};

// A finding with where it points: the app's index in the source's apps (-1
// for source-level findings), the version's index in that app (-1 for none)
// and the field.
struct PlacedIssue {
    ValidationIssue issue;
    int appIndex = -1;
    int versionIndex = -1;
    FindingField field = FindingField::None;

    bool operator==(const PlacedIssue &) const = default;
};

} // namespace vantor

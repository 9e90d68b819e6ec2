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

} // namespace vantor

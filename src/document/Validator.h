#pragma once

#include "AppMode.h"
#include "Source.h"
#include "ValidationIssue.h"

#include <vector>

namespace vantor {

// Finds what makes a source unusable or incomplete for the client, for the
// type it is edited as. Source-level findings come first, then each app's
// findings followed by those of its versions, in file order.
class Validator {
public:
    static std::vector<ValidationIssue> validate(const Source &source, AppMode mode);
    // The same findings, each with the place in the document that mends it.
    static std::vector<PlacedIssue> placedFindings(const Source &source, AppMode mode);
};

} // namespace vantor

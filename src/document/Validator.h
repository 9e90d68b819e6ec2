#pragma once

#include "AppMode.h"
#include "Source.h"
#include "ValidationIssue.h"

#include <QString>

#include <vector>

namespace vantor {

// Finds what makes a source unusable or incomplete for the client, for the
// type it is edited as. Source-level findings come first, then each app's
// findings followed by those of its versions, in file order. The federation
// warning names `directoryHost`, the public source directory site that the
// application's help texts name too (Preferences::sourceDirectoryHost()).
class Validator {
public:
    static std::vector<ValidationIssue> validate(const Source &source, AppMode mode, const QString &directoryHost);
    // The same findings, each with the place in the document that mends it.
    static std::vector<PlacedIssue> placedFindings(const Source &source, AppMode mode, const QString &directoryHost);
    // The two parts of those: the source-level findings, and those of one
    // app (at `appIndex`) and its versions, which depend on nothing else.
    static std::vector<PlacedIssue> sourceFindings(const Source &source, AppMode mode, const QString &directoryHost);
    static void addAppFindings(const StoreApp &app, int appIndex, AppMode mode, std::vector<PlacedIssue> &findings);
};

} // namespace vantor

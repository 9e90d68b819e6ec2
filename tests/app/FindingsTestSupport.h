#pragma once

#include <string>

namespace vantor::test {

// A Wend source of `apps` apps named "App 0", "App 1", … that each lack an
// icon URL and a developer name (two findings each); `versions` versions each,
// the first of every app without a download URL when `brokenVersion`.
std::string sourceWithFindings(int apps, int versions = 1, bool brokenVersion = false);

} // namespace vantor::test

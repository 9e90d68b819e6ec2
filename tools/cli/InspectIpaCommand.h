#pragma once

#include <string>
#include <vector>

namespace vantor::cli {

// vantor-cli inspect-ipa FILE: the facts an .ipa's Info.plist pre-fills.
int runInspectIpa(const std::vector<std::string> &args);

} // namespace vantor::cli

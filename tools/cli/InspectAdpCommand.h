#pragma once

#include <string>
#include <vector>

namespace vantor::cli {

// vantor-cli inspect-adp ZIP: unpacks an ADP next to itself, as the editor
// does, and prints what its manifest.json says.
int runInspectAdp(const std::vector<std::string> &args);

} // namespace vantor::cli

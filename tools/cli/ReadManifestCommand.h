#pragma once

#include <string>
#include <vector>

namespace vantor::cli {

// vantor-cli read-manifest FILE: what one manifest.json says.
int runReadManifest(const std::vector<std::string> &args);

} // namespace vantor::cli

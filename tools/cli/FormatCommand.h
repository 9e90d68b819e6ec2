#pragma once

#include <string>
#include <vector>

namespace vantor::cli {

// vantor-cli format: canonical JSON of a source, or a check that files are.
int runFormat(const std::vector<std::string> &args);

} // namespace vantor::cli

#pragma once

#include <string>
#include <vector>

namespace vantor::cli {

// vantor-cli validate: the validator's findings for one or more sources.
int runValidate(const std::vector<std::string> &args);

} // namespace vantor::cli

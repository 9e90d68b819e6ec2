#pragma once

#include <string>
#include <vector>

namespace vantor::cli {

// vantor-cli check-links: asks every link of one or more sources whether it
// can be fetched, and lists the broken ones.
int runCheckLinks(const std::vector<std::string> &args);

} // namespace vantor::cli

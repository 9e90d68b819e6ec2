#pragma once

#include "HostedSourceFetcher.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::cli {

// Whether an argument names a source by its address (SCHEME://…) rather
// than a file by its path.
bool isAddress(std::string_view argument);

// Downloads the source at `address`, running the application's event loop
// until it has arrived; anything but an http or https address is refused
// without a request. The text has spare room behind it for the parser. On
// failure returns nothing and sets error.
std::optional<std::string> downloadInput(const std::string &address, std::string &error, uint64_t maxBytes,
                                         HostedSourceFetcher::Limits limits = {});

} // namespace vantor::cli

#pragma once

#include "ADPMetadata.h"
#include "IPAMetadata.h"

#include <string>

namespace vantor::cli {

// The inspectors' records as JSON objects, keys named and ordered as the
// fields, absent optionals left out, with a trailing newline.
std::string ipaMetadataJson(const IPAMetadata &metadata);
std::string adpMetadataJson(const ADPMetadata &metadata);

} // namespace vantor::cli

#pragma once

#include "Source.h"

namespace vantor::bench {

// A large, realistic source: `apps` apps with `versions` versions each, news,
// screenshots in both forms, privacy maps and a few members of other tools.
Source makeBigSource(int apps = 2000, int versions = 20);

} // namespace vantor::bench

#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace vantor {

// The most that is read of one input, by the editor and vantor-cli alike:
// far more than a real source (one of 2,000 apps is about 20 MB), and little
// enough that reading one (several times its size in memory) stays within a
// desktop's memory. An endless input such as /dev/zero stops here with an
// error.
constexpr uint64_t maxInputBytes = uint64_t(1) << 30;
// "larger than 1024 MiB, more than a source can be; not read"
std::string tooLargeMessage(uint64_t maxBytes);

// Reads the rest of an open file, refusing more than maxBytes. A regular
// file larger than that is refused before a byte is read; devices and pipes,
// which have no size to check first, as the bytes come. On failure returns
// nothing and sets error. The text has spare room behind it for the parser.
std::optional<std::string> readAtMost(std::FILE *file, std::string &error, uint64_t maxBytes = maxInputBytes);
// The same for the file at path (a folder is refused).
std::optional<std::string> readFileAtMost(const std::string &path, std::string &error,
                                          uint64_t maxBytes = maxInputBytes);

} // namespace vantor

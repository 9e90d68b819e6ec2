#pragma once

#include <cstddef>

namespace vantor {

// Asks the system to back the whole 2 MiB pages inside [data, data + size)
// with huge pages, where it offers them on request (Linux). Large buffers that
// are written once from front to back then take one page fault per 2 MiB
// instead of one per 4 KiB. Only advice: memory stays valid either way, and
// elsewhere nothing happens.
void adviseHugePages(const void *data, size_t size);

// Gives the whole pages inside [from, to) of a large buffer back to the
// system (Linux): anonymous memory then reads as zeros, a private mapping of
// a file that was not written reads from the file again. For a part of a
// buffer that is not needed any more. Elsewhere nothing happens.
void releasePages(const void *from, const void *to);

} // namespace vantor

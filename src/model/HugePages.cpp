/*
 * Turns byte ranges into whole-page madvise calls on Linux and ignores the result, since both are
 * only hints.
 */
#include "HugePages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace vantor {

void adviseHugePages(const void *data, size_t size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t huge = uintptr_t(2) << 20;
    const uintptr_t from = reinterpret_cast<uintptr_t>(data);
    // Rounds inwards: 4 MiB starting at address 3 MiB advises only 4 to 6 MiB.
    const uintptr_t begin = (from + huge - 1) & ~(huge - 1), end = (from + size) & ~(huge - 1);
    if (begin < end) madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data, (void)size;
#endif
}

void releasePages(const void *from, const void *to)
{
#if defined(__linux__)
    static const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(from) + page - 1) & ~(page - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(to) & ~(page - 1);
    // The advice discards contents, so pages shared with neighbouring bytes must stay outside the
    // range.
    if (begin < end) madvise(reinterpret_cast<void *>(begin), end - begin, MADV_DONTNEED);
#else
    (void)from, (void)to;
#endif
}

} // namespace vantor

#include "InputFile.h"

#include "CliSupport.h"
#include "HostedInput.h"
#include "HugePages.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define VANTOR_HAVE_MMAP 1
#endif

#include <array>
#include <atomic>
#include <cstdint>

namespace vantor::cli {

#ifdef VANTOR_HAVE_MMAP
namespace {

// The mappings that a bus error may hit: when another program truncates a
// mapped file, reading a page past its new end raises SIGBUS. The handler
// puts zero pages in place of the rest of that mapping and notes the loss;
// a fault anywhere else gets the action that was there before.
struct MappedRange {
    std::atomic<uintptr_t> begin{0};
    std::atomic<uintptr_t> end{0};
    std::atomic<bool> lost{false};
};
std::array<MappedRange, 4> mappedRanges;
struct sigaction previousBusAction;

void onBusError(int signal, siginfo_t *info, void *)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(info->si_addr);
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    for (MappedRange &range : mappedRanges) {
        const uintptr_t begin = range.begin.load(), end = range.end.load();
        if (info->si_code <= 0 || address < begin || address >= end) continue;
        const uintptr_t from = address & ~(page - 1);
        if (mmap(reinterpret_cast<void *>(from), end - from, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0)
            == MAP_FAILED)
            break;
        range.lost.store(true);
        return; // the read is retried and now finds zeros
    }
    // A real fault repeats on return and meets the previous action; a sent
    // signal is passed on.
    sigaction(SIGBUS, &previousBusAction, nullptr);
    if (info->si_code <= 0) raise(signal);
}

int watchRange(void *map, size_t length)
{
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGBUS, &action, &previousBusAction) == 0;
    }();
    if (!installed) return -1;
    for (size_t slot = 0; slot < mappedRanges.size(); ++slot) {
        uintptr_t expected = 0;
        if (mappedRanges[slot].begin.compare_exchange_strong(expected, reinterpret_cast<uintptr_t>(map))) {
            mappedRanges[slot].lost.store(false);
            mappedRanges[slot].end.store(reinterpret_cast<uintptr_t>(map) + length);
            return int(slot);
        }
    }
    return -1;
}

void unwatchRange(int slot)
{
    mappedRanges[size_t(slot)].end.store(0);
    mappedRanges[size_t(slot)].begin.store(0);
}

int64_t modificationStamp(const struct stat &info)
{
#ifdef __APPLE__
    return int64_t(info.st_mtimespec.tv_sec) * 1000000000 + info.st_mtimespec.tv_nsec;
#else
    return int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
#endif
}

} // namespace
#endif

InputFile::~InputFile()
{
#ifdef VANTOR_HAVE_MMAP
    if (m_map) {
        munmap(m_map, m_mapLength);
        if (m_slot >= 0) unwatchRange(m_slot);
    }
    if (m_fd >= 0) ::close(m_fd);
#endif
}

bool InputFile::open(const std::string &path, size_t padding, std::string &error, uint64_t maxBytes)
{
#ifdef VANTOR_HAVE_MMAP
    if (path != "-" && !isAddress(path)) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
            if (uint64_t(info.st_size) > maxBytes) {
                ::close(fd);
                error = tooLargeMessage(maxBytes);
                return false;
            }
            m_fd = fd;
            m_size = info.st_size;
            m_modified = modificationStamp(info);
        }
        if (m_fd >= 0 && info.st_size > 0 && mapFile(fd, size_t(info.st_size), padding)) return true;
        if (m_fd < 0 && fd >= 0) ::close(fd);
    }
#endif
    auto data = readInput(path, error, maxBytes);
    if (!data) return false;
    m_buffer = std::move(*data);
    m_buffer.reserve(m_buffer.size() + padding);
    m_bytes = m_buffer;
    return true;
}

bool InputFile::mapFile(int fd, size_t size, size_t padding)
{
#ifdef VANTOR_HAVE_MMAP
    // The file's pages, then as many zero pages as the padding needs beyond
    // what is left of the last one: past the end of a file a page cannot be
    // mapped from it. The zeros are reserved first and the file is mapped
    // over their start, so the text and its padding stay one range.
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const size_t fileLength = (size + page - 1) / page * page;
    const size_t length = (size + padding + page - 1) / page * page;
    void *map = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) return false;
    int flags = MAP_PRIVATE | MAP_FIXED;
#ifdef MAP_POPULATE
    flags |= MAP_POPULATE;
#endif
    if (mmap(map, fileLength, PROT_READ, flags, fd, 0) == MAP_FAILED) {
        munmap(map, length);
        return false;
    }
    m_slot = watchRange(map, length);
    if (m_slot < 0) {
        munmap(map, length);
        return false;
    }
    m_map = map;
    m_mapLength = length;
    m_bytes = std::string_view(static_cast<const char *>(map), size);
    return true;
#else
    (void)fd, (void)size, (void)padding;
    return false;
#endif
}

void InputFile::release(std::string_view stretch) const
{
#ifdef VANTOR_HAVE_MMAP
    if (!m_map || stretch.data() < m_bytes.data() || stretch.data() + stretch.size() > m_bytes.data() + m_bytes.size())
        return;
    // A private mapping of a file that was only read: its pages come back
    // from the file.
    releasePages(stretch.data(), stretch.data() + stretch.size());
#else
    (void)stretch;
#endif
}

bool InputFile::unchanged() const
{
#ifdef VANTOR_HAVE_MMAP
    if (m_slot >= 0 && mappedRanges[size_t(m_slot)].lost.load()) return false;
    if (m_fd < 0) return true;
    struct stat info {};
    return fstat(m_fd, &info) == 0 && info.st_size == m_size && modificationStamp(info) == m_modified
        && uint64_t(m_size) == m_bytes.size();
#else
    return true;
#endif
}

} // namespace vantor::cli

#include "InputFile.h"

#include "CliSupport.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define VANTOR_HAVE_MMAP 1
#endif

namespace vantor::cli {

InputFile::~InputFile()
{
#ifdef VANTOR_HAVE_MMAP
    if (m_map) munmap(m_map, m_mapLength);
#endif
}

bool InputFile::open(const std::string &path, size_t padding, std::string &error)
{
#ifdef VANTOR_HAVE_MMAP
    if (path != "-") {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
            size_t size = size_t(info.st_size), page = size_t(sysconf(_SC_PAGESIZE));
            // The mapping is whole pages; the tail of the last page reads as
            // zeros and serves as padding when it is long enough.
            size_t tail = (page - size % page) % page;
            if (tail >= padding) {
                int flags = MAP_PRIVATE;
#ifdef MAP_POPULATE
                flags |= MAP_POPULATE;
#endif
                void *map = mmap(nullptr, size + tail, PROT_READ, flags, fd, 0);
                if (map != MAP_FAILED) {
                    ::close(fd);
                    m_map = map;
                    m_mapLength = size + tail;
                    m_bytes = std::string_view(static_cast<const char *>(map), size);
                    return true;
                }
            }
        }
        if (fd >= 0) ::close(fd);
    }
#endif
    auto data = readInput(path, error);
    if (!data) return false;
    m_buffer = std::move(*data);
    m_buffer.reserve(m_buffer.size() + padding);
    m_bytes = m_buffer;
    return true;
}

} // namespace vantor::cli

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantor::cli {

// The bytes of an input file, memory-mapped when it is a regular file (no
// copy of a large source) and read into memory otherwise (standard input,
// pipes, a source downloaded from its address). Either way at least `padding` readable bytes follow the text; for
// a mapped file they are the rest of its last page and, when that is too
// short, a page of zeros after it.
//
// A mapped file can shrink while it is read; the pages past its new end
// then read as zeros instead of ending the process, and unchanged() says
// that the bytes cannot be trusted.
class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;
    ~InputFile();

    // Opens path ("-" for standard input, an address for what its server
    // sends); on failure returns false and sets error. Refuses to read more
    // than maxBytes.
    bool open(const std::string &path, size_t padding, std::string &error, uint64_t maxBytes);

    std::string_view bytes() const { return m_bytes; }

    // Lets the memory of a stretch of bytes() go when it is a mapped file's:
    // the whole pages inside it leave the process and are read from the
    // file again if needed. Callable from any thread; otherwise nothing.
    void release(std::string_view stretch) const;

    // Whether the file still has the size and time it had when it was opened
    // and no mapped page went missing (always true for pipes).
    bool unchanged() const;

private:
    bool mapFile(int fd, size_t size, size_t padding);

    std::string m_buffer;
    std::string_view m_bytes;
    void *m_map = nullptr;
    size_t m_mapLength = 0;
    int m_slot = -1;
    int m_fd = -1;
    int64_t m_size = -1;
    int64_t m_modified = -1;
};

} // namespace vantor::cli

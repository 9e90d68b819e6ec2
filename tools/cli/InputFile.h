#pragma once

#include <string>
#include <string_view>

namespace vantor::cli {

// The bytes of an input file, memory-mapped when it is a regular file (no
// copy of a large source) and read into memory otherwise (standard input,
// pipes). Either way at least `padding` readable bytes follow the text.
class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;
    ~InputFile();

    // Opens path ("-" for standard input); on failure returns false and sets error.
    bool open(const std::string &path, size_t padding, std::string &error);

    std::string_view bytes() const { return m_bytes; }

private:
    std::string m_buffer;
    std::string_view m_bytes;
    void *m_map = nullptr;
    size_t m_mapLength = 0;
};

} // namespace vantor::cli

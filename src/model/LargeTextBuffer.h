#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace vantor {

// Text of many megabytes that one thread appends to, in huge pages where the
// system offers them (see adviseHugePages): a block of 2 MiB or more starts
// on a 2 MiB boundary, so writing it takes one page fault per 2 MiB instead
// of one per 4 KiB. Grows as std::string does, by moving to a block twice
// the size.
class LargeTextBuffer {
public:
    explicit LargeTextBuffer(size_t capacity = 0);

    void append(std::string_view text);
    std::string_view text() const { return {m_data.get(), m_size}; }
    size_t size() const { return m_size; }
    size_t capacity() const { return m_capacity; }

private:
    void reserve(size_t capacity);

    struct Release {
        size_t alignment;
        void operator()(char *data) const;
    };
    std::unique_ptr<char[], Release> m_data;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

} // namespace vantor

#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace vantor {

// Text of many megabytes that one thread appends to, in huge pages where the
// system offers them (see adviseHugePages): the whole 2 MiB pages of the text
// it expects to hold start on a 2 MiB boundary and are advised into huge
// pages, so writing them takes one page fault each instead of 512. The room
// beyond, which may stay unused, is left in small pages. Grows as
// std::string does, by moving to a block twice the size.
class LargeTextBuffer {
public:
    // Room for about `expected` bytes of text and a quarter more.
    explicit LargeTextBuffer(size_t expected = 0);

    void append(std::string_view text);
    std::string_view text() const { return {m_data.get(), m_size}; }
    size_t size() const { return m_size; }
    size_t capacity() const { return m_capacity; }

private:
    void reserve(size_t capacity, size_t filled);

    struct Release {
        size_t alignment;
        void operator()(char *data) const;
    };
    std::unique_ptr<char[], Release> m_data;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

} // namespace vantor

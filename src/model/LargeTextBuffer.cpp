#include "LargeTextBuffer.h"

#include "HugePages.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

namespace vantor {

namespace {

constexpr size_t hugePage = size_t(2) << 20;

} // namespace

LargeTextBuffer::LargeTextBuffer(size_t expected)
{
    if (expected) reserve(expected + expected / 4, expected);
}

void LargeTextBuffer::Release::operator()(char *data) const
{
    ::operator delete(data, std::align_val_t(alignment));
}

// `filled` bytes are sure to be written: their whole huge pages are advised.
// A huge page that would be filled only in part is cleared all the same.
void LargeTextBuffer::reserve(size_t capacity, size_t filled)
{
    const size_t hugeBytes = filled / hugePage * hugePage;
    const Release release{hugeBytes ? hugePage : alignof(std::max_align_t)};
    std::unique_ptr<char[], Release> data(
        static_cast<char *>(::operator new(capacity, std::align_val_t(release.alignment))), release);
    if (hugeBytes) adviseHugePages(data.get(), hugeBytes);
    if (m_size) std::memcpy(data.get(), m_data.get(), m_size);
    m_data = std::move(data);
    m_capacity = capacity;
}

void LargeTextBuffer::append(std::string_view text)
{
    if (text.size() > m_capacity - m_size) {
        const size_t needed = m_size + text.size();
        reserve(std::max(needed, m_capacity * 2), needed);
    }
    std::memcpy(m_data.get() + m_size, text.data(), text.size());
    m_size += text.size();
}

} // namespace vantor

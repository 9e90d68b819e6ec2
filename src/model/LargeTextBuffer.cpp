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

LargeTextBuffer::LargeTextBuffer(size_t capacity)
{
    if (capacity) reserve(capacity);
}

void LargeTextBuffer::Release::operator()(char *data) const
{
    ::operator delete(data, std::align_val_t(alignment));
}

void LargeTextBuffer::reserve(size_t capacity)
{
    // Large blocks in whole huge pages, the last one advised too; the memory
    // is only touched as text is written into it. A small text would fill
    // no huge page, but clear one.
    const bool huge = capacity >= hugePage;
    if (huge) capacity = (capacity + hugePage - 1) / hugePage * hugePage;
    const Release release{huge ? hugePage : alignof(std::max_align_t)};
    std::unique_ptr<char[], Release> data(
        static_cast<char *>(::operator new(capacity, std::align_val_t(release.alignment))), release);
    if (huge) adviseHugePages(data.get(), capacity);
    if (m_size) std::memcpy(data.get(), m_data.get(), m_size);
    m_data = std::move(data);
    m_capacity = capacity;
}

void LargeTextBuffer::append(std::string_view text)
{
    if (text.size() > m_capacity - m_size) reserve(std::max(m_size + text.size(), m_capacity * 2));
    std::memcpy(m_data.get() + m_size, text.data(), text.size());
    m_size += text.size();
}

} // namespace vantor

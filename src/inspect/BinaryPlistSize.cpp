/*
 * Works out how many objects, and how many bytes of text and data, a binary plist would take once
 * its shared references are copied. measure() checks the header and the least size, then a Walker
 * reads the trailer, finds the offset table and follows references depth first from the top
 * object. An object's total is stored once its children are done, so a shared object is walked
 * once but counted at each reference. The walk gives up with nullopt at the first bad offset,
 * cycle, non-text key or passed limit.
 */
#include "BinaryPlistSize.h"

#include <vector>

namespace vantor {

namespace {

constexpr size_t trailerSize = 32;

// Reads a big-endian unsigned integer of `width` bytes at `at`.
std::optional<uint64_t> readUnsigned(std::string_view bytes, uint64_t at, unsigned width)
{
    // Comparing at with the size first keeps the subtraction from wrapping.
    if (width == 0 || width > 8 || at > bytes.size() || bytes.size() - at < width) return std::nullopt;
    uint64_t value = 0;
    for (unsigned i = 0; i < width; ++i) value = (value << 8) | uint8_t(bytes[size_t(at + i)]);
    return value;
}

// A sum that would wrap sticks at the largest value, so it still fails the limit check instead of
// looking small.
uint64_t saturatingAdd(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

class Walker {
public:
    Walker(std::string_view bytes, const BinaryPlistSize::Limits &limits) : m_bytes(bytes), m_limits(limits) {}

    std::optional<BinaryPlistSize::Expanded> run()
    {
        const std::string_view trailer = m_bytes.substr(m_bytes.size() - trailerSize);
        m_offsetWidth = uint8_t(trailer[6]);
        m_refWidth = uint8_t(trailer[7]);
        const auto count = readUnsigned(trailer, 8, 8);
        const auto top = readUnsigned(trailer, 16, 8);
        m_tableOffset = readUnsigned(trailer, 24, 8).value_or(UINT64_MAX);
        if (!count || !top || *top >= *count || m_offsetWidth == 0 || m_offsetWidth > 8 || m_refWidth == 0
            || m_refWidth > 8)
            return std::nullopt;
        // The table must lie inside the file before anything is sized by it.
        const uint64_t tableEnd = m_bytes.size() - trailerSize;
        // Dividing the room instead of multiplying the count avoids overflow: with 100 bytes of
        // room and 2-byte offsets, at most 50 objects pass. It also keeps the two vectors below in
        // proportion to the file.
        if (m_tableOffset > tableEnd || *count > (tableEnd - m_tableOffset) / m_offsetWidth) return std::nullopt;
        m_count = *count;
        m_state.assign(size_t(m_count), State::Unvisited);
        m_sizes.assign(size_t(m_count), {});
        if (!visit(*top, 0)) return std::nullopt;
        return m_sizes[size_t(*top)];
    }

private:
    enum class State : uint8_t { Unvisited, InProgress, Done };

    bool withinLimits(const BinaryPlistSize::Expanded &size) const
    {
        return size.objects <= m_limits.objects && size.bytes <= m_limits.bytes;
    }

    // The count that follows a marker: the low nibble, or an integer object
    // after it when the nibble is 0xF. Moves `at` past it.
    std::optional<uint64_t> count(uint8_t marker, uint64_t &at) const
    {
        // Marker 0x53 means a count of 3. Marker 0x5F followed by 0x10 0x14 means a one-byte
        // integer holding 20, and at moves on by two.
        if ((marker & 0x0F) != 0x0F) return marker & 0x0F;
        const auto intMarker = readUnsigned(m_bytes, at, 1);
        if (!intMarker || (*intMarker & 0xF0) != 0x10 || (*intMarker & 0x0F) > 3) return std::nullopt;
        const unsigned width = 1u << (*intMarker & 0x0F);
        const auto value = readUnsigned(m_bytes, at + 1, width);
        at += 1 + width;
        return value;
    }

    // A dictionary key as Info.plists write them: ASCII text (type 0x5).
    // libplist turns a key of UTF-16 text it cannot convert into no key at all.
    bool isKeyText(uint64_t index) const
    {
        // visit() has already accepted this index, so its table entry lies inside the file.
        const auto offset = readUnsigned(m_bytes, m_tableOffset + index * m_offsetWidth, m_offsetWidth);
        const auto marker = offset ? readUnsigned(m_bytes, *offset, 1) : std::nullopt;
        return marker && (*marker >> 4) == 0x5;
    }

    bool visit(uint64_t index, int depth)
    {
        if (index >= m_count || depth > m_limits.depth) return false;
        // The stored total is reused; without this a shared object would be walked again for each
        // path that leads to it.
        if (m_state[size_t(index)] == State::Done) return true;
        if (m_state[size_t(index)] == State::InProgress) return false; // a cycle
        m_state[size_t(index)] = State::InProgress;

        const auto offset = readUnsigned(m_bytes, m_tableOffset + index * m_offsetWidth, m_offsetWidth);
        const auto marker = offset ? readUnsigned(m_bytes, *offset, 1) : std::nullopt;
        if (!marker || *offset >= m_tableOffset) return false;
        uint64_t at = *offset + 1;
        BinaryPlistSize::Expanded size{1, 0};
        const uint8_t type = uint8_t(*marker) >> 4;
        // Types without a count, such as numbers and dates, stay at one object and no bytes.
        if (type == 0x4 || type == 0x5 || type == 0x6 || type == 0xA || type == 0xC || type == 0xD) {
            const auto n = count(uint8_t(*marker), at);
            if (!n || at > m_tableOffset) return false;
            if (type == 0x4 || type == 0x5 || type == 0x6) {
                size.bytes = type == 0x6 ? saturatingAdd(*n, *n) : *n;
            } else {
                // A dictionary stores n key references and then n value references, so 2n of them
                // must fit before the table.
                const uint64_t refs = type == 0xD ? saturatingAdd(*n, *n) : *n;
                if (refs > (m_tableOffset - at) / m_refWidth) return false;
                for (uint64_t i = 0; i < refs; ++i) {
                    const auto child = readUnsigned(m_bytes, at + i * m_refWidth, m_refWidth);
                    if (!child || !visit(*child, depth + 1)) return false;
                    // libplist asserts on a key that is not one when the dictionary is
                    // walked, which would end the program.
                    if (type == 0xD && i < *n && !isKeyText(*child)) return false;
                    // Take a 3-byte text, an array B that refers to it twice and an array A that
                    // refers to B twice. The text is 1 object and 3 bytes, B is 3 and 6, A is 7
                    // and 12: three stored objects stand for seven.
                    const BinaryPlistSize::Expanded &childSize = m_sizes[size_t(*child)];
                    size.objects = saturatingAdd(size.objects, childSize.objects);
                    size.bytes = saturatingAdd(size.bytes, childSize.bytes);
                    if (!withinLimits(size)) return false;
                }
            }
        }
        if (!withinLimits(size)) return false;
        m_sizes[size_t(index)] = size;
        m_state[size_t(index)] = State::Done;
        return true;
    }

    std::string_view m_bytes;
    BinaryPlistSize::Limits m_limits;
    unsigned m_offsetWidth = 0, m_refWidth = 0;
    uint64_t m_tableOffset = 0, m_count = 0;
    std::vector<State> m_state;
    std::vector<BinaryPlistSize::Expanded> m_sizes;
};

} // namespace

bool BinaryPlistSize::isBinaryPlist(std::string_view bytes)
{
    return bytes.starts_with("bplist");
}

std::optional<BinaryPlistSize::Expanded> BinaryPlistSize::measure(std::string_view bytes, const Limits &limits)
{
    // An 8-byte header and the trailer make 40 bytes at least; run() relies on this when it cuts
    // the trailer off the end.
    if (!isBinaryPlist(bytes) || bytes.size() < 8 + trailerSize) return std::nullopt;
    return Walker(bytes, limits).run();
}

} // namespace vantor

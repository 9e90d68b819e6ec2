/*
 * Computes filler bytes purely from their position: the stream is a row of 8-byte words, each
 * mixed from its index, and fill() cuts out the range asked for. Neighbouring pieces therefore
 * join without a seam.
 */
#include "SyntheticPayload.h"

#include <cstdint>
#include <cstring>

namespace vantor {

namespace {

// splitmix64: cheap and well mixed, so a shifted or repeated block shows up.
uint64_t word(uint64_t index)
{
    uint64_t z = index * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

void SyntheticPayload::fill(qint64 offset, char *out, qint64 length)
{
    uint64_t position = uint64_t(offset);
    const uint64_t end = position + uint64_t(length);
    // Only the first and last words can be partial. Offset 6, length 5: skip 6 and take 2 from
    // word 0, then take 3 from word 1.
    while (position < end) {
        const uint64_t w = word(position / 8);
        const unsigned skip = unsigned(position % 8);
        const uint64_t take = std::min<uint64_t>(8 - skip, end - position);
        unsigned char bytes[8];
        // Shifts put the low byte first on every machine, whatever its own byte order.
        for (unsigned i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(w >> (8 * i));
        std::memcpy(out, bytes + skip, take);
        out += take;
        position += take;
    }
}

QByteArray SyntheticPayload::piece(qint64 offset, qint64 length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    fill(offset, bytes.data(), length);
    return bytes;
}

} // namespace vantor

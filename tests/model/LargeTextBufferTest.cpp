// The chunk texts of a one-pass conversion: appending, past the capacity
// asked for too, keeps every byte in order, small blocks and huge-page ones.
#include "LargeTextBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace vantor;

TEST(LargeTextBuffer, AppendsInOrderAndGrowsPastItsCapacity)
{
    constexpr size_t megabyte = size_t(1) << 20;
    for (size_t capacity : {size_t(0), size_t(100), 3 * megabyte}) {
        LargeTextBuffer buffer(capacity);
        EXPECT_GE(buffer.capacity(), capacity);
        std::string expected;
        // Pieces of varying length, until the text is well past what was
        // reserved and past the first huge page.
        for (size_t i = 0; expected.size() < capacity * 2 + 5 * megabyte; ++i) {
            const std::string piece(1 + i % 5000, char('a' + i % 26));
            buffer.append(piece);
            expected += piece;
        }
        buffer.append({});
        EXPECT_EQ(buffer.size(), expected.size());
        EXPECT_TRUE(buffer.text() == expected) << "capacity " << capacity;
        if (buffer.capacity() >= 2 * megabyte)
            EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.text().data()) % (2 * megabyte), 0u);
    }
}

// The chunk texts of a one-pass conversion: appending, past the room
// reserved too, keeps every byte in order, in small blocks and huge pages.
#include "LargeTextBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace vantor;

TEST(LargeTextBuffer, AppendsInOrderAndGrowsPastItsCapacity)
{
    constexpr size_t megabyte = size_t(1) << 20;
    for (size_t expected : {size_t(0), size_t(100), 3 * megabyte}) {
        LargeTextBuffer buffer(expected);
        EXPECT_GE(buffer.capacity(), expected);
        std::string text;
        // Pieces of varying length, until the text is well past what was
        // reserved and past the first huge page.
        for (size_t i = 0; text.size() < expected * 2 + 5 * megabyte; ++i) {
            const std::string piece(1 + i % 5000, char('a' + i % 26));
            buffer.append(piece);
            text += piece;
        }
        buffer.append({});
        EXPECT_EQ(buffer.size(), text.size());
        EXPECT_TRUE(buffer.text() == text) << "expecting " << expected;
        // Past 2 MiB the text starts on a huge page.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.text().data()) % (2 * megabyte), 0u);
    }
}

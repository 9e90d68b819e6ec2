/*
 * Checks the decoding of single UTF-8 sequences, at both the accepted and the rejected edges, and
 * the search for the first invalid byte in a longer text.
 */
#include "Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantor;

TEST(Utf8, DecodesWellFormedSequencesOnly)
{
    struct Case {
        std::string bytes;
        char32_t value; // 0: not well-formed
        size_t length;
    };
    const std::vector<Case> cases{
        {"A", U'A', 1},
        {"\xc3\xa9", U'\u00e9', 2},
        {"\xe2\x80\xa8", U'\u2028', 3},
        {"\xf0\x9f\x9a\x80", U'\U0001F680', 4},
        {"\xf4\x8f\xbf\xbf", U'\U0010FFFF', 4},
        {"\x80", 0, 0},             // a stray continuation byte
        {"\xe2\x80", 0, 0},         // cut off
        {"\xc3\x41", 0, 0},         // a lead byte without its continuation
        {"\xc0\xa0", 0, 0},         // overlong space
        {"\xe0\x80\xa0", 0, 0},     // overlong, three bytes
        {"\xed\xa0\x80", 0, 0},     // a surrogate
        {"\xf4\x90\x80\x80", 0, 0}, // past U+10FFFF
        {"\xff", 0, 0},
    };
    for (const Case &c : cases) {
        const auto decoded = decodeUtf8(c.bytes, 0);
        // Zero serves as the mark for a rejected sequence, so U+0000 itself can't be listed as a
        // valid case in this table.
        if (c.value == 0) {
            EXPECT_FALSE(decoded) << testing::PrintToString(c.bytes);
        } else {
            // This has to be an ASSERT, because the lines below dereference the result.
            ASSERT_TRUE(decoded) << testing::PrintToString(c.bytes);
            EXPECT_EQ(decoded->value, c.value);
            EXPECT_EQ(decoded->length, c.length);
        }
    }
    EXPECT_FALSE(decodeUtf8("a", 1)) << "past the end";
}

TEST(Utf8, FindsTheFirstInvalidSequence)
{
    // For valid text the result is the size in bytes, not characters: "caf" takes 3 and the
    // accented letter 2, which makes 5.
    EXPECT_EQ(firstInvalidUtf8("caf\xc3\xa9"), 5u);
    // "ab" and the two-byte letter fill offsets 0 to 3, so the surrogate begins at 4.
    EXPECT_EQ(firstInvalidUtf8("ab\xc3\xa9\xed\xa0\x80z"), 4u);
    EXPECT_EQ(firstInvalidUtf8(""), 0u);
}

/*
 * Pins down how text with control characters or broken UTF-8 is made visible as escapes, and how
 * invalid bytes are replaced where valid UTF-8 is needed.
 */
#include "PrintableText.h"

#include <gtest/gtest.h>

using namespace vantor;

TEST(PrintableText, EscapesControlsAndBytesThatAreNotText)
{
    // The explicit length 8 keeps the zero byte inside the string. Literals are split after some
    // hex escapes, as in "\x9b" "31m", because the escape would otherwise take in the digits that
    // follow.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"plain text, ünïcödé ✓", "plain text, ünïcödé ✓"},
        {"two\nlines\r\tand a tab", "two\\nlines\\r\\tand a tab"},
        {"\x1b[2Jcleared", "\\x1b[2Jcleared"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xc2\x9b" "31m \xc2\x85", "c1 \\u009b31m \\u0085"},
        {"\xc2\xa0no-break space stays", "\xc2\xa0no-break space stays"},
        {"bad \xff\xfe bytes, cut \xe2\x9c", "bad \\xff\\xfe bytes, cut \\xe2\\x9c"},
        {"back\\slash", "back\\slash"},
    };
    for (const auto &[text, shown] : cases) EXPECT_EQ(printableText(text), shown) << shown;
}

TEST(PrintableText, ReplacesWhatIsNotUtf8)
{
    EXPECT_EQ(withReplacementCharacters("fine ✓"), "fine ✓");
    // Each invalid byte gets its own replacement character, so the cut-off pair e2 9c gives two.
    EXPECT_EQ(withReplacementCharacters("a\xff" "b\xe2\x9c"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(withReplacementCharacters("\xed\xa0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"); // a surrogate
}

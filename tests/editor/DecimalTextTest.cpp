/*
 * Checks that parseSignedDecimal takes an optional sign followed by ASCII digits and nothing else,
 * using a table of texts with the expected value or none.
 */
#include "DecimalText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

using namespace vantor;

TEST(DecimalTextTest, AcceptsOnlyASignAndDigitsWithin64Bits)
{
    struct Case {
        const char *text;
        std::optional<int64_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"+5", 5},
        {"-5", -5},
        {"007", 7},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", {}},
        {"-9223372036854775809", {}},
        {"", {}},
        {"+", {}},
        {"-", {}},
        {"12abc", {}},
        {" 1", {}},
        {"1 ", {}},
        {"+-1", {}},
        {"1.0", {}},
        {"١٢", {}}, // Arabic-Indic digits are not decimal digits here
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Whole optionals are compared, so a refused text must give an empty one and not 0. One
        // past either 64-bit limit is refused too, not clamped or wrapped.
        EXPECT_EQ(parseSignedDecimal(c.text), c.value);
    }
}

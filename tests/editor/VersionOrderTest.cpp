#include "DecimalText.h"
#include "VersionOrder.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(parseSignedDecimal(c.text), c.value);
    }
}

TEST(VersionOrderTest, ComparesComponentByComponent)
{
    struct Case {
        const char *a;
        const char *b;
        int expected; // sign of compareVersions(a, b)
    };
    const Case cases[] = {
        {"1.10", "1.9", 1},     {"1", "1.0", 0},         {"1.0.0", "1", 0},     {"+5", "5", 0},
        {"2.0b2", "2.0b1", 1},  {"", "1", -1},           {"2.0b10", "2.0b9", 1}, {"1.a", "1.b", -1},
        {"A", "a", -1},         {"-1", "0", -1},         {"1..2", "1.0.2", -1}, {"10", "9", 1},
        {"1.2", "1.2", 0},      {"2", "10", -1},         {"1.01", "1.1", 0},    {"99999999999999999999", "1", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const int forward = VersionOrder::compareVersions(c.a, c.b);
        EXPECT_EQ((forward > 0) - (forward < 0), c.expected);
        const int backward = VersionOrder::compareVersions(c.b, c.a);
        EXPECT_EQ((backward > 0) - (backward < 0), -c.expected);
    }
}

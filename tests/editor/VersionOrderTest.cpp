/*
 * Compares pairs of version texts in both directions and checks only the sign of the result, so
 * compareVersions may return any positive or negative number. Swapping the arguments must flip the
 * sign, and equal pairs must give zero both ways.
 */
#include "VersionOrder.h"

#include <gtest/gtest.h>

using namespace vantor;

TEST(VersionOrderTest, ComparesComponentByComponent)
{
    struct Case {
        const char *a;
        const char *b;
        int expected; // sign of compareVersions(a, b)
    };
    // Number parts compare by value, so 1.10 is above 1.9 because 10 > 9, and missing parts count
    // as zero.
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

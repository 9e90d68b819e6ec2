/*
 * Checks the conversion between colour text and QColor in both directions. A table drives the
 * reader: each row pairs a text with the RGB value it must give, or with an empty optional where
 * the text must be refused. The writer is checked on fixed colours, then by a round trip in which
 * text that was read must come back unchanged.
 */
#include "ColorHex.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vantor;

TEST(ColorHexTest, ReadsTheAcceptedFormsAndRejectsTheRest)
{
    struct Case {
        const char *text;
        std::optional<QRgb> rgb;
    };
    const Case cases[] = {
        {"#FF5533", 0xFF5533},   {"ff5533", 0xFF5533},  {"  #ff5533\n", 0xFF5533},
        {"F53", 0xFF5533},       {"#abc", 0xAABBCC},    {"AABBCC", 0xAABBCC},
        {"#000000", 0x000000},   {"#GGGGGG", {}},       {"#FF553380", {}},
        {"#FF55", {}},           {"", {}},              {"#", {}},
        {"##FFF", {}},           {"FF 553", {}},        {"+FFFFF", {}},
        {"\u00a0#123456\u2028", 0x123456}, // Unicode white space at both ends
        {"#１２３", {}},         // full-width digits are not hexadecimal
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto color = ColorHex::colorFromHex(QString::fromUtf8(c.text));
        ASSERT_EQ(color.has_value(), c.rgb.has_value());
        if (color) {
            // QColor::rgb() keeps the alpha in the top byte, 0xFFFF5533 for the first row, so that
            // byte is masked off here and checked separately.
            EXPECT_EQ(color->rgb() & 0xFFFFFF, *c.rgb);
            EXPECT_EQ(color->alpha(), 255);
        }
    }
}

TEST(ColorHexTest, WritesUpperCaseRgbWithoutAlpha)
{
    EXPECT_EQ(ColorHex::hexFromColor(QColor(255, 0, 0)), "#FF0000");
    // The alpha of 0x10 must leave no trace, and 0x0a must keep its leading zero.
    EXPECT_EQ(ColorHex::hexFromColor(QColor(0x0a, 0xbc, 0xde, 0x10)), "#0ABCDE");
    EXPECT_EQ(ColorHex::hexFromColor(QColor::fromHsvF(0, 1, 1)), "#FF0000");
    // Rounded to the nearest step, not cut off.
    EXPECT_EQ(ColorHex::hexFromColor(QColor::fromRgbF(0.5f, 0.998f, 0.002f)), "#80FE01");
    for (const QString &text : {QStringLiteral("#123456"), QStringLiteral("#FEDCBA"), QStringLiteral("#000000"),
                               QStringLiteral("#FFFFFF")})
        EXPECT_EQ(ColorHex::hexFromColor(*ColorHex::colorFromHex(text)), text);
}

/*
 * Checks the conversions between UTF-8 std::string and QString, and the shortening of long text
 * for display. Text has to survive the round trip unchanged, while the optional form turns empty
 * text into no value.
 */
#include "QtText.h"

#include <gtest/gtest.h>

using namespace vantor;

TEST(QtText, RequiredAndOptionalFieldsKeepTheirTextUnchanged)
{
    const std::string utf8 = "  Caf\xC3\xA9 \xF0\x9F\x9A\x80\n";
    const QString shown = toQString(utf8);
    EXPECT_EQ(shown, QStringLiteral("  Caf\u00E9 \U0001F680\n")) << "decoded, not trimmed";
    EXPECT_EQ(toUtf8(shown), utf8);
    EXPECT_EQ(toOptionalUtf8(shown), utf8);
    EXPECT_EQ(toOptionalUtf8(QStringLiteral(" ")), " ") << "blank is not empty";
}

TEST(QtText, EmptyMeansAbsentOnlyForOptionalFields)
{
    EXPECT_EQ(toQString(std::optional<std::string>()), QString());
    EXPECT_EQ(toQString(std::optional<std::string>("")), QString());
    // A null QString and an empty one both give nullopt; the required form below gives "" instead.
    EXPECT_EQ(toOptionalUtf8(QString()), std::nullopt);
    EXPECT_EQ(toOptionalUtf8(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(toUtf8(QString()), "");
}

TEST(QtText, KeepsEmbeddedNulls)
{
    // The explicit length matters: without it the string would end at the null and hold only "a".
    const std::string withNull("a\0b", 3);
    EXPECT_EQ(toQString(withNull).size(), 3);
    EXPECT_EQ(toUtf8(toQString(withNull)), withNull);
}

TEST(QtText, ShownTextCutsALongTextBetweenCharacters)
{
    struct Case {
        const char *name;
        std::string text;
        QString expected;
    };
    const std::string letters(5000, 'a');
    std::string clefs; // four bytes and two UTF-16 units each
    for (int i = 0; i < 600; ++i)
        clefs += "\xF0\x9D\x84\x9E";
    // Lengths count UTF-16 units, and the ellipsis comes on top. A clef takes two units, so the
    // leading x shifts the pairs to odd offsets and the cut falls inside one. With a length of 10,
    // x and four clefs make 9 units and a fifth would make 11, so the text stops at 9.
    const Case cases[] = {
        {"short", "Caf\xC3\xA9", QStringLiteral("Caf\u00E9")},
        {"exactly the length", std::string(size_t(shownLength), 'b'), QString(shownLength, QLatin1Char('b'))},
        {"letters", letters, QString(shownLength, QLatin1Char('a')) + QChar(0x2026)},
        {"a pair at the cut", "x" + clefs, QStringLiteral("x") + QString::fromStdString(clefs).left(shownLength - 2) + QChar(0x2026)},
        {"only pairs", clefs, QString::fromStdString(clefs).left(shownLength) + QChar(0x2026)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownText(c.text), c.expected);
        EXPECT_EQ(shownText(toQString(c.text)), c.expected);
    }
    // Bytes that are not UTF-8 are shown as Qt decodes them, cut as well.
    EXPECT_EQ(shownText(std::string(3000, '\xff')).size(), shownLength + 1);
}

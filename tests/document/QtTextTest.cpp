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
    EXPECT_EQ(toOptionalUtf8(QString()), std::nullopt);
    EXPECT_EQ(toOptionalUtf8(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(toUtf8(QString()), "");
}

TEST(QtText, KeepsEmbeddedNulls)
{
    const std::string withNull("a\0b", 3);
    EXPECT_EQ(toQString(withNull).size(), 3);
    EXPECT_EQ(toUtf8(toQString(withNull)), withNull);
}

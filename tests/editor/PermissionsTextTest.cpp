/*
 * Fixes the rules by which permissions turn into editable text and back: one entitlement to a
 * line, and one key and reason to a line. Parsing trims and drops lines, while writing leaves
 * values as they are, so not every value survives the round trip.
 */
#include "PermissionsText.h"

#include <gtest/gtest.h>

using namespace vantor;

using Privacy = std::map<std::string, std::string>;

TEST(PermissionsTextTest, EntitlementsKeepOrderAndDuplicatesAndDropBlankLines)
{
    EXPECT_EQ(PermissionsText::parseEntitlements("com.a\n\n   \ncom.b"), (std::vector<std::string>{"com.a", "com.b"}));
    EXPECT_EQ(PermissionsText::parseEntitlements("  com.b \r\ncom.a\ncom.b\n"),
              (std::vector<std::string>{"com.b", "com.a", "com.b"}));
    // The ideographic space counts as blank too.
    EXPECT_EQ(PermissionsText::parseEntitlements("\n \u3000\n"), std::vector<std::string>{});
    EXPECT_EQ(PermissionsText::entitlementsText({"com.a", " com.b "}), "com.a\n com.b ");
    EXPECT_EQ(PermissionsText::entitlementsText({}), "");
}

TEST(PermissionsTextTest, PrivacyLinesGiveAKeyAndAReasonAroundAnEqualsSign)
{
    struct Case {
        const char *text;
        Privacy expected;
    };
    // Leading equals signs are skipped and the next one splits the line, so "k==v" gives "=v". A
    // side with no characters drops the line, but one of blanks alone is kept as "".
    const Case cases[] = {
        {"B = 2\nA = 1\nA = 3\nnovalue\n= x", {{"A", "3"}, {"B", "2"}}},
        {"k=v=w", {{"k", "v=w"}}},
        {"=k=v", {{"k", "v"}}},
        {"==k = v", {{"k", "v"}}},
        {"k==v", {{"k", "=v"}}},
        {"k=\n==\n=x\nk2 =", {}},
        {"k = \t", {{"k", ""}}},
        {" \t= v", {{"", "v"}}},
        {"NSCameraUsageDescription = Scan the code\r\n\nNSMicrophoneUsageDescription=Talk ",
         {{"NSCameraUsageDescription", "Scan the code"}, {"NSMicrophoneUsageDescription", "Talk"}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PermissionsText::parsePrivacy(c.text), c.expected) << c.text;
}

TEST(PermissionsTextTest, PrivacyIsShownSortedByCodePoint)
{
    // Uppercase sorts before lowercase, and the accented letter follows all of ASCII.
    const Privacy privacy{{"b", "lower"}, {"B", "2"}, {"A", "3"}, {"\u00c9", "accent"}};
    EXPECT_EQ(PermissionsText::privacyText(privacy), "A = 3\nB = 2\nb = lower\n\u00c9 = accent");
    EXPECT_EQ(PermissionsText::privacyText({}), "");
    EXPECT_EQ(PermissionsText::parsePrivacy(PermissionsText::privacyText(privacy)), privacy);
}

/*
 * Builds tokens around a chosen JSON payload and checks the expiry date read from them, along with
 * the note shown to the user. The date comes from the numeric "exp" in the second non-empty piece;
 * when that cannot be had, expiry gives nullopt and the note uses a fixed text.
 */
#include "SecurityToken.h"

#include <QJsonDocument>
#include <QJsonObject>


#include <gtest/gtest.h>

using namespace vantor;

namespace {

// Tokens carry their payload in the URL-safe alphabet without trailing equals signs, so the
// decoder has to manage without padding.
QString payloadPart(const QByteArray &json)
{
    return QString::fromLatin1(json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString tokenWith(const QByteArray &payloadJson)
{
    return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") + payloadPart(payloadJson) + QStringLiteral(".c2ln");
}

} // namespace

TEST(SecurityTokenTest, ReadsTheNumericExpiryOfTheMiddlePart)
{
    const auto expiry = SecurityToken::expiry(tokenWith(R"({"sub":"dev","exp":1767225600})"));
    ASSERT_TRUE(expiry);
    EXPECT_EQ(*expiry, QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
    // Empty pieces are dropped, and a two-piece token is enough.
    EXPECT_EQ(SecurityToken::expiry(QStringLiteral("..") + payloadPart(R"({"exp":0})") + QStringLiteral("..")),
              std::nullopt);
    // Dropping the empty piece leaves "h" and the payload, which is then second. In the case above
    // the payload is the only piece left, so there is no date.
    EXPECT_EQ(SecurityToken::expiry(QStringLiteral("h..") + payloadPart(R"({"exp":0})")),
              QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
}

TEST(SecurityTokenTest, DecodesTheUrlSafeAlphabetWithoutPadding)
{
    // Chosen so that the payload's Base64 holds both "-" and "_" and needs padding.
    const QByteArray json = R"({"exp":1700000000,"n":"\u00fb\u00ff?>~"})";
    const QString part = payloadPart(json);
    // These two checks guard the sample itself: without a character special to this alphabet, or
    // with a length divisible by four, the test would pass without proving anything.
    ASSERT_TRUE(part.contains(QLatin1Char('-')) || part.contains(QLatin1Char('_'))) << part.toStdString();
    ASSERT_NE(part.size() % 4, 0);
    EXPECT_EQ(SecurityToken::expiry(tokenWith(json)), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
}

TEST(SecurityTokenTest, DecodesTheStandardAlphabetToo)
{
    // The same payload as above in the standard alphabet: "+" and "/", with padding or without.
    const QByteArray json = R"({"exp":1700000000,"n":"\u00fb\u00ff?>~"})";
    const QString padded = QString::fromLatin1(json.toBase64());
    ASSERT_TRUE(padded.contains(QLatin1Char('+')) || padded.contains(QLatin1Char('/'))) << padded.toStdString();
    QString unpadded = padded;
    unpadded.remove(QLatin1Char('='));
    for (const QString &part : {padded, unpadded})
        EXPECT_EQ(SecurityToken::expiry(QStringLiteral("h.") + part + QStringLiteral(".s")),
                  QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC)) << part.toStdString();
}

TEST(SecurityTokenTest, AnythingElseHasNoDate)
{
    // Among these are an expiry given as a string, a missing one, an array in place of an object,
    // and a number far too large for a date.
    for (const QString &token : {QStringLiteral("no-dots-at-all"), tokenWith(R"({"exp":"1767225600"})"),
                                 tokenWith(R"({"iat":1})"), tokenWith(R"([1767225600])"), tokenWith("not json"),
                                 QStringLiteral("a.!!!*.c"), tokenWith(R"({"exp":1e300})"), QString()}) {
        EXPECT_EQ(SecurityToken::expiry(token), std::nullopt) << token.toStdString();
        EXPECT_TRUE(SecurityToken::expiryNote(token).startsWith(
            "This token is short-lived (within 7 days). Add it to App Store Connect soon."))
            << token.toStdString();
    }
}

TEST(SecurityTokenTest, TheNoteNamesTheExpiryDate)
{
    const QString note = SecurityToken::expiryNote(tokenWith(R"({"exp":1767225600})"));
    EXPECT_TRUE(note.startsWith("This token expires ")) << note.toStdString();
    EXPECT_TRUE(note.endsWith(". Add it to App Store Connect before then. Or if you forget, re-register here to get "
                              "a new one."))
        << note.toStdString();
    // The year is worked out in local time, because west of Greenwich this moment still falls on
    // 31 December 2025.
    const QDate local = QDateTime::fromSecsSinceEpoch(1767225600).date();
    EXPECT_TRUE(note.contains(QString::number(local.year()))) << note.toStdString();
}

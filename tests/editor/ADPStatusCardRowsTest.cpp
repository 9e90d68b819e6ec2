/*
 * Checks how an ADP status turns into the rows of its card: texts, tones, order, dates and the
 * download address. The functions return plain values, so no widget is needed. Readiness depends
 * on the address and the expiry flag, and the Download row and the returned URL have to agree with
 * it.
 */
#include "ADPStatusCardRows.h"
#include "MediumDateText.h"


#include <gtest/gtest.h>

using namespace vantor;
using Tone = ADPStatusCardRows::Tone;
using Row = ADPStatusCardRows::Row;

TEST(ADPStatusCardRowsTest, StatusTextIsCapitalisedAndColouredByMeaning)
{
    struct Case {
        const char *status;
        const char *shown;
        Tone tone;
    };
    // Each word gets one capital and is lowered after it. Words are split at white space but not
    // at underscores, hence "In_progress". The tone ignores case, as "rEJECTED" shows, and texts
    // it does not know get the plain label tone.
    const Case cases[] = {
        {"IN_PROGRESS", "In_progress", Tone::orange}, {"Completed", "Completed", Tone::green},
        {"queued", "Queued", Tone::label},             {"rEJECTED", "Rejected", Tone::red},
        {"ready now", "Ready Now", Tone::label},       {"in\tprogress\nagain", "In\tProgress\nAgain", Tone::label},
        {"", "", Tone::label},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ADPStatusCardRows::capitalized(QString::fromUtf8(c.status)), QString::fromUtf8(c.shown)) << c.status;
        EXPECT_EQ(ADPStatusCardRows::statusTone(QString::fromUtf8(c.status)), c.tone) << c.status;
    }
}

TEST(ADPStatusCardRowsTest, ReadinessNeedsAUsableUrlAndNoExpiry)
{
    const QDateTime when(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC);
    // Built with the same formatter as the rows, so the expected text holds on any machine's
    // locale.
    const QString date = MediumDateText::format(when);
    struct Case {
        std::optional<std::string> url;
        std::optional<bool> expired;
        std::optional<QDateTime> expiration;
        bool ready;
        QString download;
        Tone tone;
    };
    // An expiry flag of true wins over a usable address and over a blank one. An absent flag
    // counts as not expired, and a date alone does not make a blank address ready.
    const Case cases[] = {
        {"https://cdn.example/a.zip", std::nullopt, when, true, "Available until " + date, Tone::green},
        {"https://cdn.example/a.zip", false, std::nullopt, true, "Available", Tone::green},
        {"https://cdn.example/a.zip", true, when, false, "Expired on " + date, Tone::orange},
        {" \n\t", true, std::nullopt, false, "Expired", Tone::orange},
        {" \n\t", std::nullopt, when, false, "Not ready yet", Tone::secondary},
        {std::nullopt, false, std::nullopt, false, "Not ready yet", Tone::secondary},
    };
    for (const Case &c : cases) {
        ADPStatus status;
        status.status = "ready"; // the text plays no part in readiness
        status.downloadURL = c.url;
        status.downloadExpired = c.expired;
        status.downloadExpiration = c.expiration;
        EXPECT_EQ(ADPStatusCardRows::isReady(status), c.ready) << c.url.value_or("-");
        EXPECT_EQ(ADPStatusCardRows::rows(status).back(), (Row{"Download", c.download, c.tone}));
        EXPECT_EQ(ADPStatusCardRows::downloadURL(status).has_value(), c.ready);
    }
}

TEST(ADPStatusCardRowsTest, RowsFollowThePresentFieldsInOrder)
{
    ADPStatus status;
    status.id = "42";
    status.operationID = "op-1";
    status.updated = QDateTime(QDate(2025, 3, 2), QTime(8, 30), Qt::UTC);
    const auto rows = ADPStatusCardRows::rows(status);
    // The empty status text gets no row, yet the Download row is there even without an address.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (Row{"ADP ID", "42", Tone::label}));
    EXPECT_EQ(rows[1], (Row{"Operation ID", "op-1", Tone::label}));
    EXPECT_EQ(rows[2], (Row{"Updated", MediumDateText::format(*status.updated), Tone::label}));
    EXPECT_EQ(rows[3].name, "Download");
}

TEST(ADPStatusCardRowsTest, DownloadAddressIsTrimmedEncodedWhenNeededAndOnlyHttp)
{
    auto urlOf = [](const std::string &text) {
        ADPStatus status;
        status.downloadURL = text;
        return ADPStatusCardRows::downloadURL(status);
    };
    EXPECT_EQ(urlOf("  https://cdn.example/a.zip?x=1\n"), QUrl("https://cdn.example/a.zip?x=1"));
    const auto spaced = urlOf("https://cdn.example/My ADP.zip");
    ASSERT_TRUE(spaced);
    // Fully encoded on purpose: QUrl's default text form would show the %20 as a space again.
    EXPECT_EQ(spaced->toString(QUrl::FullyEncoded), "https://cdn.example/My%20ADP.zip");
    EXPECT_EQ(urlOf("file:///etc/passwd"), std::nullopt);
    EXPECT_EQ(urlOf("ftp://cdn.example/a.zip"), std::nullopt);
    EXPECT_EQ(urlOf("just words"), std::nullopt);
}

TEST(ADPStatusCardRowsTest, MediumDatesAbbreviateTheMonthAndDropTheWeekday)
{
    // The locale is fixed because month names and the order of the date parts depend on it.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString pattern = MediumDateText::datePattern(english);
    EXPECT_FALSE(pattern.contains("dddd")) << pattern.toStdString();
    // "MMM" is the short month name; four letters would spell it out.
    EXPECT_FALSE(pattern.contains("MMMM")) << pattern.toStdString();
    const QString text = MediumDateText::format(QDateTime(QDate(2025, 1, 31), QTime(12, 0)), english);
    // Only the date is compared, leaving the wording of the time open.
    EXPECT_TRUE(text.startsWith("Jan 31, 2025, ")) << text.toStdString();
}

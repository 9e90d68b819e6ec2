// The values new records start with, and the source type.
#include "AppMode.h"
#include "RecordReader.h"
#include "RecordWriter.h"
#include "Source.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <regex>

using namespace vantor;

// Checks the starting values of new records, what makes two records equal, the numbers and titles
// of the source types, and the JSON form of a version list. A new app comes with one version
// already in place, dated with the current time in UTC, and with an id of its own. The id counts
// in comparisons, so only a copy of an app equals it. A version list is written with and without a
// source type, which decides whether Tesk-only fields are included, and must read back equal to
// what was written.
TEST(Records, NewRecordsStartAsTheEditorNeeds)
{
    Source source = Source::makeDefault();
    EXPECT_EQ(source.name, "My Source");
    EXPECT_TRUE(source.apps.empty());
    EXPECT_FALSE(source.featuredApps || source.news || source.subtitle);

    StoreApp app = StoreApp::makeNew();
    EXPECT_EQ(app.name, "New App");
    EXPECT_EQ(app.bundleIdentifier, "");
    EXPECT_FALSE(app.marketplaceID || app.screenshots || app.patreon || app.category);
    ASSERT_EQ(app.versions.size(), 1u);
    EXPECT_TRUE(app.appPermissions.entitlements.empty() && app.appPermissions.privacy.empty());
    EXPECT_NE(StoreApp::makeNew().id, app.id);

    const AppVersion &v = app.versions[0];
    EXPECT_EQ(v.version, "1.0");
    EXPECT_EQ(v.buildVersion, "1");
    EXPECT_EQ(v.size, 0);
    EXPECT_EQ(v.downloadURL, "");
    EXPECT_TRUE(std::regex_match(v.date, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)"))) << v.date;
    QDateTime parsed = QDateTime::fromString(QString::fromStdString(v.date), Qt::ISODate);
    EXPECT_LE(std::abs(parsed.secsTo(QDateTime::currentDateTimeUtc())), 5);
}

TEST(Records, CopiesAreEqualIncludingIdentity)
{
    StoreApp a = StoreApp::makeNew(), copy = a;
    EXPECT_EQ(a, copy);
    StoreApp other = StoreApp::makeNew();
    // The versions carry a creation time that could differ between the two apps, so they are made
    // equal here to leave the identity as the difference under test.
    other.versions = a.versions;
    EXPECT_NE(a, other); // same content, different identity
}

TEST(Records, AppModeAndCategories)
{
    EXPECT_EQ(rawValue(AppMode::Tesk), 0);
    EXPECT_EQ(rawValue(AppMode::Wend), 1);
    EXPECT_EQ(title(AppMode::Tesk), "Tesk");
    EXPECT_EQ(title(AppMode::Wend), "Wend");
    EXPECT_EQ(appModeFromRaw(1), AppMode::Wend);
    // Numbers outside the known types give no value instead of falling back to a default, on
    // either side of the range.
    EXPECT_FALSE(appModeFromRaw(2));
    EXPECT_FALSE(appModeFromRaw(-1));
    EXPECT_EQ(StoreApp::knownCategories.front(), "developer");
    EXPECT_EQ(StoreApp::knownCategories.back(), "utilities");
    EXPECT_EQ(StoreApp::knownCategories.size(), 8u);
}

// Versions travel on the clipboard in their JSON form, written without a
// source type: Tesk-only fields go along, and everything reads back.
TEST(Records, VersionListRoundTripsThroughItsJsonForm)
{
    // One version has optional fields and an unknown member filled in and the other is left at its
    // defaults, so the round trip covers both present and absent values.
    AppVersion full = AppVersion::makeDefault();
    full.assetURLs = std::map<std::string, std::string>{{"icon", "i.png"}};
    full.maxOSVersion = "18";
    full.extraMembers["sha256"] = "abc";
    std::vector<AppVersion> versions{full, AppVersion::makeDefault()};

    std::string text = RecordWriter().write(versions);
    EXPECT_NE(text.find("\"assetURLs\""), std::string::npos);
    // The same list written for Wend must lack the field, which shows that leaving out the type is
    // what keeps it.
    EXPECT_EQ(RecordWriter(AppMode::Wend).write(versions).find("\"assetURLs\""), std::string::npos);
    auto read = RecordReader::readVersionList(text);
    ASSERT_TRUE(read.ok()) << read.error().message();
    EXPECT_EQ(*read, versions);

    // The message names the place by list index and key. The input also lacks other keys, but only
    // "buildVersion" is reported.
    EXPECT_EQ(RecordReader::readVersionList(R"([{"version":"1"}])").error().message(),
              "[0].buildVersion: required key is missing");
}

/*
 * Checks which fields of a source count as links, how each one is named and located, and that its
 * location leads back to the value. One JSON text is decoded and its links are compared, in order,
 * with a table. A link holds an index into a shared list of addresses, so equal addresses are
 * stored once. The reverse check passes each link's app index and path to valueAt, then tries
 * paths that must find nothing.
 */
#include "SourceLinks.h"
#include "SourceSerializer.h"

#include <gtest/gtest.h>

using namespace vantor;

namespace {

// A text that does not decode is reported as a failure and gives an empty source, so the caller
// never reads the value of a failed result.
Source decoded(const char *json)
{
    auto result = SourceSerializer::decode(std::string(json));
    EXPECT_TRUE(result) << (result ? "" : result.error().message());
    return result ? result->source : Source{};
}

// Mixes the forms a link can take: a screenshot as a bare string, as an object and grouped by
// device, an app whose name is only a space, and a news item with an empty identifier and an empty
// url.
const char *everyLink = R"({
  "name": "S", "iconURL": "https://h/s-icon.png", "headerURL": "https://h/header.png",
  "website": "https://h/", "patreonURL": "https://p/me",
  "apps": [
    {"name": "One", "bundleIdentifier": "org.one", "developerName": "D", "localizedDescription": "x",
     "iconURL": "https://h/one.png", "screenshots": ["https://h/a.png", {"imageURL": "https://h/b.png", "width": 3}],
     "versions": [{"version": "1.0", "buildVersion": "7", "date": "2024-01-01", "downloadURL": "https://h/one.ipa", "size": 1},
                  {"version": "0.9", "buildVersion": "6", "date": "2023-01-01", "downloadURL": "https://h/old.ipa", "size": 1}],
     "appPermissions": {"entitlements": [], "privacy": {}}},
    {"name": " ", "bundleIdentifier": "org.two", "developerName": "D", "localizedDescription": "x",
     "iconURL": "https://h/s-icon.png", "screenshots": {"ipad": ["https://h/pad.png"]},
     "versions": [], "appPermissions": {"entitlements": [], "privacy": {}}}
  ],
  "news": [{"title": "T", "identifier": "launch", "date": "2024", "imageURL": "https://h/news.png", "url": "https://h/post"},
           {"title": "U", "identifier": "", "date": "2024", "url": ""}]
})";

TEST(SourceLinks, EveryLinkWithWhereItIsAndEachAddressOnce)
{
    const SourceLinks links = SourceLinks::of(decoded(everyLink));
    // The field is named relative to the place shown, the path relative to the app or, outside
    // apps, to the source. The second version's download thus has the field downloadURL, the path
    // versions[1].downloadURL, app 0 and version 1. An index of -1 means that the link belongs to
    // no app or no version.
    struct Expected {
        const char *address, *where, *field, *path;
        bool image;
        int app, version;
        FindingField finding;
    };
    using F = FindingField;
    // Compared by position, so the order is part of the expectation: the source's own fields, then
    // each app with its icon, screenshots and versions, then the news.
    const Expected expected[] = {
        {"https://h/s-icon.png", "Source", "iconURL", "iconURL", true, -1, -1, F::SourceIcon},
        {"https://h/header.png", "Source", "headerURL", "headerURL", true, -1, -1, F::SourceHeader},
        {"https://h/", "Source", "website", "website", false, -1, -1, F::SourceWebsite},
        {"https://p/me", "Source", "patreonURL", "patreonURL", false, -1, -1, F::SourcePatreon},
        {"https://h/one.png", "One", "iconURL", "iconURL", true, 0, -1, F::AppIcon},
        {"https://h/a.png", "One", "screenshots[0].imageURL", "screenshots[0].imageURL", true, 0, -1, F::AppScreenshots},
        {"https://h/b.png", "One", "screenshots[1].imageURL", "screenshots[1].imageURL", true, 0, -1, F::AppScreenshots},
        {"https://h/one.ipa", "One 1.0 (7)", "downloadURL", "versions[0].downloadURL", false, 0, 0, F::VersionDownloadURL},
        {"https://h/old.ipa", "One 0.9 (6)", "downloadURL", "versions[1].downloadURL", false, 0, 1, F::VersionDownloadURL},
        // An app without a name is named by its place.
        {"https://h/s-icon.png", "App 2", "iconURL", "iconURL", true, 1, -1, F::AppIcon},
        {"https://h/pad.png", "App 2", "screenshots.ipad[0].imageURL", "screenshots.ipad[0].imageURL", true, 1, -1,
         F::AppScreenshots},
        {"https://h/news.png", "News “launch”", "imageURL", "news[0].imageURL", true, -1, -1, F::SourceNews},
        {"https://h/post", "News “launch”", "url", "news[0].url", false, -1, -1, F::SourceNews},
        {"", "news[1]", "url", "news[1].url", false, -1, -1, F::SourceNews},
    };
    // Has to stop the test on a mismatch, because the loop indexes both lists up to the expected
    // size.
    ASSERT_EQ(links.links.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const SourceLink &link = links.links[i];
        const Expected &e = expected[i];
        SCOPED_TRACE(e.path);
        EXPECT_EQ(links.addresses[link.address], e.address);
        EXPECT_EQ(links.place(link), e.where);
        EXPECT_EQ(link.field(), e.field);
        EXPECT_EQ(link.path, e.path);
        EXPECT_EQ(link.image, e.image);
        EXPECT_EQ(link.appIndex, e.app);
        EXPECT_EQ(link.versionIndex, e.version);
        EXPECT_EQ(link.findingField, e.finding);
    }
    // The source's icon and the second app's are one address.
    EXPECT_EQ(links.links[0].address, links.links[9].address);
    // 14 links share 13 addresses. The empty url of the second news item counts as an address of
    // its own.
    EXPECT_EQ(links.addresses.size(), std::size(expected) - 1);
}

TEST(SourceLinks, EachLinksPathLeadsBackToItsValue)
{
    const Source source = decoded(everyLink);
    const SourceLinks links = SourceLinks::of(source);
    for (const SourceLink &link : links.links) {
        // The path alone is not enough: iconURL exists in the source and in both apps, and the app
        // index tells them apart, with -1 for the source.
        const std::string *value = SourceLinks::valueAt(source, link.appIndex, link.path);
        ASSERT_NE(value, nullptr) << link.path;
        EXPECT_EQ(*value, links.addresses[link.address]) << link.path;
    }
    // In turn: past the two versions, a field that is no link, past the two screenshots, a device
    // group in an app with a plain list, an index that is no number, and a text field that is no
    // link.
    for (const char *gone : {"versions[2].downloadURL", "versions[0].size", "screenshots[2].imageURL",
                             "screenshots.ipad[0].imageURL", "versions[x].downloadURL", "name"})
        EXPECT_EQ(SourceLinks::valueAt(source, 0, gone), nullptr) << gone;
    // The second app has screenshots for ipad only. The next two lines go one past the end, as
    // there are two apps and two news items.
    EXPECT_EQ(SourceLinks::valueAt(source, 1, "screenshots.iphone[0].imageURL"), nullptr);
    EXPECT_EQ(SourceLinks::valueAt(source, 2, "iconURL"), nullptr);
    EXPECT_EQ(SourceLinks::valueAt(source, -1, "news[2].url"), nullptr);
}

TEST(SourceLinks, AbsentFieldsAreNoLinksAndRequiredOnesAlwaysAre)
{
    Source source;
    source.name = "S";
    source.apps.push_back(StoreApp::makeNew());
    // A blank icon still yields a link because the field is required, while the source's unset
    // optional fields yield none.
    source.apps[0].iconURL.clear();
    const SourceLinks links = SourceLinks::of(source);
    ASSERT_EQ(links.links.size(), 2u); // the app's icon and its version's download, both blank
    EXPECT_EQ(links.links[0].field(), "iconURL");
    EXPECT_EQ(links.links[1].field(), "downloadURL");
    // Both links are blank, so they share the single empty address.
    EXPECT_EQ(links.addresses, std::vector<std::string>{""});
}

} // namespace

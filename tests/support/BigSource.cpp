/*
 * Builds a large Source in memory from nothing but two counts and the loop indexes. No clock or
 * random value is involved, so equal counts give equal content and runs can be compared. News is
 * filled first, then each app with its versions, and each finished item is copied into its parent.
 */
#include "BigSource.h"

#include <string>

namespace vantor::bench {

// The defaults of 2000 apps and 20 versions give 40,000 version entries. News stays at 50 items
// whatever the counts.
Source makeBigSource(int appCount, int versionCount)
{
    Source s = Source::makeDefault();
    s.name = "Benchmark Source";
    s.subtitle = "Everything a large publisher ships";
    s.description = std::string(400, 'd');
    s.website = "https://bench.example.org";
    s.tintColor = "#FF8800";
    // These identifiers match the first two apps built below, so the count must be at least two
    // for both to refer to an app.
    s.featuredApps = std::vector<std::string>{"org.example.bench.app0", "org.example.bench.app1"};
    std::vector<NewsItem> news;
    for (int i = 0; i < 50; ++i) {
        NewsItem n;
        n.title = "Release notes " + std::to_string(i);
        n.identifier = "news-" + std::to_string(i);
        // Quotes and a line break need escaping in JSON, and the last letter of the word is two
        // UTF-8 bytes.
        n.caption = "Caption with \"quotes\" and a line\nbreak, caf\xc3\xa9.";
        n.date = "2026-01-01";
        n.notify = i % 2 == 0;
        news.push_back(n);
    }
    s.news = news;
    for (int a = 0; a < appCount; ++a) {
        StoreApp app;
        app.name = "App " + std::to_string(a);
        app.bundleIdentifier = "org.example.bench.app" + std::to_string(a);
        app.developerName = "Bench Developer";
        app.subtitle = "A subtitle for app " + std::to_string(a);
        app.localizedDescription = "A longer description of what this app does, repeated a little. " +
                                   std::string(200, 'x');
        app.iconURL = "https://bench.example.org/apps/" + std::to_string(a) + "/icon.png";
        app.category = "utilities";
        // Even apps get the flat screenshot list and odd ones the per-device form, so both appear
        // once there are two apps.
        if (a % 2 == 0) {
            app.screenshots = Screenshots::standard({{"https://bench.example.org/s/1.png", {}, {}, {}},
                                                     {"https://bench.example.org/s/2.png", 1290, 2796, {}}});
        } else {
            app.screenshots = Screenshots::deviceSpecific(
                {{"iphone", {{"https://bench.example.org/s/p.png", 1179, 2556, {}}}},
                 {"ipad", {{"https://bench.example.org/s/t.png", {}, {}, {}}}}});
        }
        app.appPermissions.entitlements = {"com.apple.security.application-groups"};
        app.appPermissions.privacy = {{"NSCameraUsageDescription", "Scan codes."},
                                      {"NSPhotoLibraryUsageDescription", "Attach pictures."}};
        for (int v = 0; v < versionCount; ++v) {
            AppVersion version;
            version.version = "1." + std::to_string(v);
            version.buildVersion = std::to_string(100 + v);
            version.date = "2026-02-03T04:05:06Z";
            version.localizedDescription = "Fixes and improvements in this release. " + std::string(90, 'n');
            version.downloadURL = "https://bench.example.org/apps/" + std::to_string(a) + "/" + version.version + ".ipa";
            // Varies by app and version: app 2, version 3 gives 10,002,003.
            version.size = 10'000'000 + a * 1000 + v;
            version.minOSVersion = "16.0";
            app.versions.push_back(version);
        }
        // Only every hundredth app carries an unknown member: 20 of the default 2000.
        if (a % 100 == 0) app.extraMembers["x-build-pipeline"] = JsonObject{{"id", int64_t(a)}, {"ok", true}};
        s.apps.push_back(app);
    }
    return s;
}

} // namespace vantor::bench

// Members that the records do not know survive a read and a write.
#include "SourceSerializer.h"

#include <gtest/gtest.h>

using namespace vantor;

// Decodes a source with unknown keys at several depths, looks them up in extraMembers of the
// record that held them, and then compares the encoded text byte for byte. A second decode and
// encode must give the same text, so the written form is stable. The later tests cover what
// happens when an unknown key clashes with a field, and whether kept members count when records
// are compared. Keys inside kept values come back sorted, not in the order they were read.
TEST(KeptMembers, SurviveRoundTripAtEveryLevel)
{
    const std::string input = R"({
  "name": "S",
  "x-source": {"nested": [1, 2.5, {"deep": null}], "flag": false},
  "news": [{"title": "t", "identifier": "i", "date": "d", "zzz": "news"}],
  "apps": [{
    "name": "A", "bundleIdentifier": "b", "developerName": "D", "localizedDescription": "L", "iconURL": "i",
    "id": "kept-because-ids-are-never-read",
    "screenshots": [{"imageURL": "s", "caption": "kept"}, "plain"],
    "versions": [{"version": "1", "buildVersion": "1", "date": "d", "downloadURL": "u", "size": 1,
                  "sha256": "abc", "apps": 7}],
    "appPermissions": {"entitlements": [], "privacy": {}, "notes": ["a"]},
    "patreon": {"pledge": 1, "tier": {"gold": true}}
  }],
  "A-upper": 1,
  "\u00e9": "scalar order"
})";
    auto first = SourceSerializer::decode(input);
    ASSERT_TRUE(first.ok()) << first.error().message();
    const StoreApp &app = first->source.apps[0];
    // The three are "x-source", "A-upper" and the accented key; "name", "news" and "apps" are
    // fields of the record.
    EXPECT_EQ(first->source.extraMembers.size(), 3u);
    EXPECT_EQ(app.extraMembers.at("id"), JsonValue("kept-because-ids-are-never-read"));
    EXPECT_EQ(app.versions[0].extraMembers.at("apps"), JsonValue(7));
    EXPECT_EQ(app.appPermissions.extraMembers.size(), 1u);
    EXPECT_EQ(app.patreon->extraMembers.size(), 1u);
    EXPECT_EQ((*first->source.news)[0].extraMembers.size(), 1u);

    std::string written = SourceSerializer::encode(first->source, AppMode::Wend).value();
    EXPECT_EQ(written, R"({
  "name": "S",
  "news": [
    {
      "title": "t",
      "identifier": "i",
      "date": "d",
      "zzz": "news"
    }
  ],
  "apps": [
    {
      "name": "A",
      "bundleIdentifier": "b",
      "developerName": "D",
      "localizedDescription": "L",
      "iconURL": "i",
      "screenshots": [
        {
          "imageURL": "s",
          "caption": "kept"
        },
        "plain"
      ],
      "versions": [
        {
          "apps": 7,
          "buildVersion": "1",
          "date": "d",
          "downloadURL": "u",
          "sha256": "abc",
          "size": 1,
          "version": "1"
        }
      ],
      "appPermissions": {
        "entitlements": [],
        "privacy": {},
        "notes": [
          "a"
        ]
      },
      "patreon": {
        "pledge": 1,
        "tier": {
          "gold": true
        }
      },
      "id": "kept-because-ids-are-never-read"
    }
  ],
  "A-upper": 1,
  "x-source": {
    "flag": false,
    "nested": [
      1,
      2.5,
      {
        "deep": null
      }
    ]
  },
  "é": "scalar order"
}
)");
    // The kept "apps" key inside the version selects the source's key order
    // (its signature), so that version's keys are sorted after "apps". The
    // text reads back and writes again unchanged.
    auto second = SourceSerializer::decode(written);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(SourceSerializer::encode(second->source, AppMode::Wend).value(), written);
}

TEST(KeptMembers, AreWrittenAfterTheFieldsAndLoseToThem)
{
    Source s = Source::makeDefault();
    // A kept member may not replace a field: "name" is written once, with the record's own value.
    // The other two are added as "b" then "a" but come out sorted.
    s.extraMembers["name"] = "shadowed";
    s.extraMembers["b"] = 1;
    s.extraMembers["a"] = JsonArray{};
    EXPECT_EQ(SourceSerializer::encode(s, AppMode::Tesk).value(),
              "{\n  \"name\": \"My Source\",\n  \"apps\": [],\n  \"a\": [],\n  \"b\": 1\n}\n");
}

TEST(KeptMembers, CountInRecordEquality)
{
    AppVersion a = AppVersion::makeDefault(), b = a;
    EXPECT_EQ(a, b);
    // Both records are equal up to here, so the one added member alone has to make them differ.
    b.extraMembers["x"] = true;
    EXPECT_NE(a, b);
}

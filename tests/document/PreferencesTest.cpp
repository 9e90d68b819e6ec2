/*
 * Checks that settings keep their types on the way to and from the JSON file behind Preferences.
 * Some tests call the setters and parse the raw file, others put raw JSON on disk and ask the
 * getters. The fixture's two file helpers call sync() so that memory and disk agree before
 * anything is compared.
 */
#include "DocumentTestSupport.h"

#include "AppIdentity.h"
#include "Preferences.h"
#include "RecentSources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace vantor;
using namespace vantor::test;

namespace {

class PreferencesFileTest : public PreferencesTest {
protected:
    QString fileName() { return Preferences::open()->fileName(); }
    // Replaces the preferences file on disk, as another run would have left it.
    void writeFile(const QByteArray &json)
    {
        const QString name = fileName();
        // A failed ASSERT leaves only this helper, so the calling test would still go on to its
        // own checks.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(name).path()));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
        file.write(json);
        // Closing flushes the buffered bytes, so it has to come before sync() looks at the file.
        file.close();
        Preferences::open()->sync();
    }
    QJsonObject readFile()
    {
        Preferences::open()->sync();
        QFile file(fileName());
        // ASSERT needs a function returning void. If the open fails, the failure is recorded and
        // an empty object comes back.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object();
    }
};

} // namespace

TEST_F(PreferencesFileTest, ValuesKeepTheirTypesOnDisk)
{
    TempFolder folder;
    folder.write("a.json", "{}");
    Preferences::setRememberedMode(AppMode::Wend);
    Preferences::setSuppressGuidedSetup(true);
    RecentSources::add(folder.url("a.json"));

    const QJsonObject stored = readFile();
    // QJsonValue compares type as well as value, so the text "1" would not pass for the number 1.
    EXPECT_EQ(stored.value("org.vantor.Vantor.mode"), QJsonValue(1));
    EXPECT_EQ(stored.value("org.vantor.Vantor.suppressGuidedSetup"), QJsonValue(true));
    const QJsonValue recent = stored.value("org.vantor.Vantor.recentSources");
    ASSERT_TRUE(recent.isArray());
    EXPECT_EQ(recent.toArray().size(), 1);
    EXPECT_EQ(recent.toArray().at(0).toString(), RecentSources::normalizedPath(folder.path("a.json")));
}

TEST_F(PreferencesFileTest, ValuesLeftByAnotherRunAreReadWithTheirTypes)
{
    TempFolder folder;
    // list() leaves out files that are not on disk, so a.json must exist for the first case to
    // show it.
    folder.write("a.json", "{}");
    const QString a = RecentSources::normalizedPath(folder.path("a.json"));
    struct Case {
        QByteArray json;
        AppMode mode;
        bool suppress;
        QStringList recent;
        QString baseURL;
    };
    // Only the first case is well formed. In the second, mode 7 falls back to Tesk, "true" is text
    // rather than a flag, and the 5 empties the recent list although a.json stands before it. The
    // third has text for the mode, a number for the flag and bare text for the array.
    const std::vector<Case> cases{
        {R"({"org.vantor.Vantor.mode": 1, "org.vantor.Vantor.suppressGuidedSetup": true,
             "org.vantor.Vantor.recentSources": [")" + a.toUtf8() + R"("],
             "org.vantor.Vantor.apiBaseURL": "http://127.0.0.1:9/v1/"})",
         AppMode::Wend, true, {a}, QStringLiteral("http://127.0.0.1:9/v1/")},
        {R"({"org.vantor.Vantor.mode": 7, "org.vantor.Vantor.suppressGuidedSetup": "true",
             "org.vantor.Vantor.recentSources": [")" + a.toUtf8() + R"(", 5],
             "org.vantor.Vantor.apiBaseURL": 5})",
         AppMode::Tesk, false, {}, {}},
        {R"({"org.vantor.Vantor.mode": "1", "org.vantor.Vantor.suppressGuidedSetup": 1,
             "org.vantor.Vantor.recentSources": ")" + a.toUtf8() + R"("})",
         AppMode::Tesk, false, {}, {}},
        {"not json at all", AppMode::Tesk, false, {}, {}},
        {"", AppMode::Tesk, false, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json.toStdString());
        writeFile(c.json);
        EXPECT_EQ(Preferences::rememberedMode(), c.mode);
        EXPECT_EQ(SourceStore().mode(), c.mode);
        EXPECT_EQ(Preferences::suppressGuidedSetup(), c.suppress);
        QStringList listed;
        for (const QUrl &url : RecentSources::list()) listed.append(url.toLocalFile());
        EXPECT_EQ(listed, c.recent);
        EXPECT_EQ(Preferences::marketplaceBaseURL(), c.baseURL);
    }
}

TEST_F(PreferencesFileTest, SuppressGuidedSetupDefaultsToFalse)
{
    EXPECT_FALSE(Preferences::suppressGuidedSetup());
    Preferences::setSuppressGuidedSetup(true);
    EXPECT_TRUE(Preferences::suppressGuidedSetup());
    Preferences::setSuppressGuidedSetup(false);
    EXPECT_FALSE(Preferences::suppressGuidedSetup());
}

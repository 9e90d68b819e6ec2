/*
 * Checks the list of recently used sources: its order, its limit of ten, the form paths are stored
 * in, and what is made of stored values that do not fit. Tests add files through RecentSources,
 * then compare what list() returns with the raw stored value, since the two may differ. Expected
 * paths are built on a root that has been normalised first.
 */
#include "DocumentTestSupport.h"

#include "AppIdentity.h"
#include "Preferences.h"
#include "RecentSources.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// These two go past RecentSources to the stored value, so a test can see what was written or plant
// what add() would not write.
QVariant storedRecent() { return Preferences::open()->value(identityKey("recentSources")); }
void storeRecent(const QVariant &value) { Preferences::open()->setValue(identityKey("recentSources"), value); }

// Paths of a temporary folder whose own path may itself run through a link.
class RecentSourcesTest : public PreferencesTest {
protected:
    void SetUp() override
    {
        PreferencesTest::SetUp();
        // Stored paths have their links resolved. Compared with the unresolved folder path, they
        // would differ wherever the temporary folder is reached through a link.
        root = RecentSources::normalizedPath(folder.root());
    }
    // Creates the file before returning its path, because list() shows only what exists.
    QString file(const QString &name)
    {
        folder.write(name, "{}");
        return root + "/" + name;
    }
    QStringList paths(const QList<QUrl> &urls)
    {
        QStringList result;
        for (const QUrl &url : urls) result.append(url.toLocalFile());
        return result;
    }
    TempFolder folder;
    QString root;
};

} // namespace

TEST_F(RecentSourcesTest, NothingStoredListsNothing)
{
    EXPECT_TRUE(RecentSources::list().isEmpty());
}

TEST_F(RecentSourcesTest, KeepsTenMostRecentNewestFirst)
{
    QStringList added;
    for (int i = 0; i < 11; ++i) {
        added.prepend(file(QStringLiteral("s%1.json").arg(i)));
        RecentSources::add(QUrl::fromLocalFile(added.first()));
    }
    // Eleven files were added, so the oldest, s0.json, has to drop out, leaving s10.json down to
    // s1.json.
    added.removeLast();
    EXPECT_EQ(paths(RecentSources::list()), added);
    // The stored value is cut to ten as well, not just the list handed out.
    EXPECT_EQ(storedRecent().toStringList(), added);
}

TEST_F(RecentSourcesTest, AddingAKnownFileMovesItToTheFront)
{
    for (const char *name : {"a.json", "b.json", "c.json", "d.json"})
        RecentSources::add(QUrl::fromLocalFile(file(QLatin1String(name))));
    RecentSources::add(QUrl::fromLocalFile(root + "/b.json"));
    EXPECT_EQ(paths(RecentSources::list()),
              (QStringList{root + "/b.json", root + "/d.json", root + "/c.json", root + "/a.json"}));
}

// Settings are written through a new file that replaces the old one.
TEST_F(RecentSourcesTest, ReopeningTheMostRecentFileWritesNothing)
{
    const QString settings = Preferences::open()->fileName();
    // The inode number tells whether the file was replaced, even when the contents are the same. 0
    // stands for a file that could not be examined, which the check on `written` rules out.
    auto fileID = [&] {
        struct stat info {};
        return ::stat(QFile::encodeName(settings).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    for (const char *name : {"a.json", "b.json"}) RecentSources::add(QUrl::fromLocalFile(file(QLatin1String(name))));
    const ino_t written = fileID();
    ASSERT_NE(written, ino_t(0));
    // b.json was added last and is already in front, so the order stays as it is and no write is
    // due. Adding a.json below does change the order.
    RecentSources::add(QUrl::fromLocalFile(root + "/b.json"));
    EXPECT_EQ(fileID(), written);
    RecentSources::add(QUrl::fromLocalFile(root + "/a.json"));
    EXPECT_NE(fileID(), written);
    EXPECT_EQ(storedRecent().toStringList(), (QStringList{root + "/a.json", root + "/b.json"}));
}

TEST_F(RecentSourcesTest, StoresResolvedStandardisedPaths)
{
    ASSERT_TRUE(QDir(root).mkpath("real/sub"));
    const QString real = file("real/source.json");
    ASSERT_TRUE(QFile::link(root + "/real", root + "/link"));
    ASSERT_TRUE(QFile::link(real, root + "/file-link.json"));

    struct Case {
        QString given, stored;
    };
    // For example, link points to real, so link/source.json is stored as real/source.json. The
    // last case is a folder, which loses its trailing slash.
    const std::vector<Case> cases{
        {root + "/link/source.json", real},
        {root + "/real/sub/../source.json", real},
        {root + "/./real//source.json", real},
        {root + "/file-link.json", real},
        {root + "/link/sub/../source.json", real},
        // Not there yet: the existing part is resolved, the rest standardised.
        {root + "/link/sub/./new/../later.json", root + "/real/sub/later.json"},
        {root + "/real/sub/", root + "/real/sub"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        // Without this, entries from earlier cases would still be in the list and the comparison
        // with a single path would fail.
        clearPreferences();
        RecentSources::add(QUrl::fromLocalFile(c.given));
        EXPECT_EQ(storedRecent().toStringList(), QStringList{c.stored});
        RecentSources::add(QUrl::fromLocalFile(c.stored));
        EXPECT_EQ(storedRecent().toStringList(), QStringList{c.stored}) << "no second entry";
    }
}

TEST_F(RecentSourcesTest, RelativePathsAreTakenFromTheWorkingFolder)
{
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root));
    const QString normalized = RecentSources::normalizedPath("sub/../x.json");
    // The working folder belongs to the whole process, so it is put back before anything else
    // runs.
    QDir::setCurrent(saved);
    EXPECT_EQ(normalized, root + "/x.json");
}

TEST_F(RecentSourcesTest, ListSkipsMissingFilesButKeepsThemStored)
{
    const QString a = file("a.json"), b = file("b.json"), c = file("c.json");
    for (const QString &path : {a, b, c}) RecentSources::add(QUrl::fromLocalFile(path));
    ASSERT_TRUE(QFile::remove(b));

    EXPECT_EQ(paths(RecentSources::list()), (QStringList{c, a}));
    // list() filters only what it returns; the removed b.json keeps its place between c and a.
    EXPECT_EQ(storedRecent().toStringList(), (QStringList{c, b, a}));
}

TEST_F(RecentSourcesTest, ListNormalisesEntriesAndCountsFoldersAsExisting)
{
    const QString a = file("a.json");
    ASSERT_TRUE(QDir(root).mkdir("folder"));
    // Three of the four entries come down to the same a.json. It is listed once, at the place of
    // the first.
    storeRecent(QStringList{root + "/./a.json", root + "/folder/", a, root + "/folder/../a.json"});
    EXPECT_EQ(paths(RecentSources::list()), (QStringList{a, root + "/folder"}));
}

TEST_F(RecentSourcesTest, OneForeignElementDiscardsTheWholeArray)
{
    const QString a = file("a.json"), b = file("b.json");
    // QVariant's own toStringList() would turn the 5 into "5" and a lone text into a list of one,
    // so these cases need a check of the stored types.
    const std::vector<QVariant> unreadable{
        QVariantList{a, 5, b},
        QVariantList{a, QVariantList{b}},
        QVariant(a), // text, not an array of text
        QVariant(3),
    };
    for (const QVariant &stored : unreadable) {
        storeRecent(stored);
        EXPECT_TRUE(RecentSources::list().isEmpty());
        const QString c = file("c.json");
        // Adding to an unreadable value starts a new list: a.json and b.json are not carried over,
        // and only c.json is stored.
        RecentSources::add(QUrl::fromLocalFile(c));
        EXPECT_EQ(storedRecent().toStringList(), QStringList{c});
    }
    storeRecent(QVariantList{a, b});
    EXPECT_EQ(paths(RecentSources::list()), (QStringList{a, b})) << "an array of text reads as such";
}

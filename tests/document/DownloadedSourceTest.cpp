// A source read from what a server sent: a document with an address and no
// file, which saving gives one.
#include "DocumentTestSupport.h"

#include "RecentSources.h"

using namespace vantor;
using namespace vantor::test;

namespace {

const QString repairData = QStringLiteral(VANTOR_SOURCE_DIR "/tests/data/repair/");
const QUrl address(QStringLiteral("https://lumen.example/feeds/source.json"));

} // namespace

class DownloadedSourceTest : public PreferencesTest {};

TEST_F(DownloadedSourceTest, OpensCleanWithAnAddressAndNoFileAndIsNotRecent)
{
    SourceStore store;
    SignalRecorder recorder(store);
    // The strict load takes these bytes as they stand because they are the repaired form;
    // mixed.json itself is refused in the next test.
    ASSERT_TRUE(store.loadDownloaded(address, readFile(repairData + "mixed.repaired.json")).ok());
    EXPECT_EQ(recorder.names.back(), "documentStateDidChange");
    EXPECT_FALSE(store.fileURL());
    EXPECT_EQ(store.address(), address);
    EXPECT_FALSE(store.isDirty());
    EXPECT_TRUE(RecentSources::list().isEmpty());
    // With no file behind the document there is nothing on disk to compare, and the check reports
    // Unchanged rather than a missing file.
    EXPECT_EQ(store.checkDisk().state, SourceStore::DiskCheck::State::Unchanged);

    // Saving needs a place; Save As gives one and the address is left behind.
    auto saved = store.save();
    ASSERT_FALSE(saved.ok());
    EXPECT_TRUE(saved.error().isNeedsDestination());
    TempFolder folder;
    ASSERT_TRUE(store.saveAs(folder.url("lumen.json")).ok());
    EXPECT_EQ(store.fileURL(), folder.url("lumen.json"));
    EXPECT_FALSE(store.address());
    // value(0) gives an empty URL on an empty list, so a missing entry fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(RecentSources::list().value(0), folder.url("lumen.json"));
    EXPECT_EQ(readFile(folder.path("lumen.json")), readFile(repairData + "mixed.repaired.json"));

    // Opening a file over it forgets the address too.
    ASSERT_TRUE(store.loadDownloaded(address, readFile(repairData + "mixed.repaired.json")).ok());
    ASSERT_TRUE(store.load(folder.url("lumen.json")).ok());
    EXPECT_FALSE(store.address());
}

TEST_F(DownloadedSourceTest, ANotQuiteSourceOffersItsRepairsAndOpensUnsavedWithThem)
{
    const std::string bytes = readFile(repairData + "mixed.json");
    SourceStore store;
    SignalRecorder recorder(store);
    auto strict = store.loadDownloaded(address, bytes);
    ASSERT_FALSE(strict.ok());
    EXPECT_EQ(strict.error().kind(), SourceLoadError::Kind::InvalidSource);
    EXPECT_EQ(strict.error().message(),
              "The source at \"https://lumen.example/feeds/source.json\" is not a valid source: "
              "apps[0].appPermissions.privacy: expected an object, found an array");
    // The refusal carries the repairs in its error and sends no signals, so a caller can show them
    // before loading the same bytes again.
    EXPECT_FALSE(strict.error().repairs().empty());
    EXPECT_TRUE(recorder.names.empty());

    auto repaired = store.loadDownloadedWithRepairs(address, bytes);
    ASSERT_TRUE(repaired.ok()) << repaired.error().message();
    // The repairing load returns the list it applied, equal to the one the strict load offered.
    // The result differs from the bytes received, so the document starts dirty.
    EXPECT_EQ(*repaired, strict.error().repairs());
    EXPECT_TRUE(store.isDirty());
    EXPECT_FALSE(store.fileURL());
    EXPECT_EQ(store.address(), address);
    EXPECT_TRUE(RecentSources::list().isEmpty());

    // Text cut off after a key is not JSON at all, so no repairs are offered and the document
    // repaired above stays open.
    auto broken = store.loadDownloadedWithRepairs(address, "{\"name\": ");
    ASSERT_FALSE(broken.ok());
    EXPECT_TRUE(broken.error().repairs().empty());
    EXPECT_EQ(store.address(), address) << "a failed load changes nothing";
}

TEST(AddressName, IsTheLastPartOfThePathElseTheHost)
{
    // Query and fragment are dropped, a trailing slash does not make an empty name, and percent
    // escapes are decoded. A path that is empty or just "/" has no part to use, so the host stands
    // in.
    const struct {
        const char *address, *name;
    } cases[] = {
        {"https://lumen.example/feeds/source.json", "source.json"},
        {"https://lumen.example/feeds/source.json?token=1#top", "source.json"},
        {"https://lumen.example/feeds/", "feeds"},
        {"https://lumen.example/my%20apps.json", "my apps.json"},
        {"https://lumen.example/", "lumen.example"},
        {"http://lumen.example", "lumen.example"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SourceStore::addressName(QUrl(QLatin1String(c.address))), QLatin1String(c.name)) << c.address;
}

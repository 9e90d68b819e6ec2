// Filtering the app list by typed text: how texts are folded for the
// comparison, and the filter model over the store's apps.
#include "AppFilter.h"
#include "AppFilterModel.h"
#include "AppListModel.h"
#include "DocumentTestSupport.h"
#include "SearchText.h"
#include "SourceStore.h"

#include <QAbstractItemModelTester>

#include <memory>

using namespace vantor;
using namespace vantor::test;

namespace {

// Accents can be dropped once a letter is decomposed, but letters such as Ø, Ł, Þ and ß have no
// decomposition and need replacements of their own. Some become two letters, so a folded text can
// be longer than its original: "Straße" has 6 letters, "strasse" 7. Positions in one do not fit
// the other.
TEST(SearchTextTest, FoldsCaseAccentsAndLettersWithoutADecomposition)
{
    const struct {
        const char *text;
        const char *folded;
    } cases[] = {
        {"App 12", "app 12"},
        {"Café", "cafe"},
        {"Cafe\u0301", "cafe"}, // decomposed already
        {"Ørsted", "orsted"},
        {"ÆØÅ", "aeoa"},
        {"Œuvre", "oeuvre"},
        {"Straße", "strasse"},
        {"STRAẞE", "strasse"},
        {"Łódź", "lodz"},
        {"Đorđe", "dorde"},
        {"Þór", "thor"},
        {"Iıİ", "iii"},
        {"Ñandú", "nandu"},
        {"ﬁne", "fine"},
        {"ＡＢＣ", "abc"},
        {"Ελληνικά", "ελληνικα"},
        {"日本語", "日本語"},
        {"😀 Emoji", "😀 emoji"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(foldedForSearch(QString::fromUtf8(c.text)), QString::fromUtf8(c.folded));
    }
}

// The members depend on each other in the order they are declared: the models and the filter need
// the store, and the tester needs the filtered model. Destruction runs the other way, so keep this
// order.
class AppFilterModelTest : public PreferencesTest {
protected:
    AppFilterModelTest()
    {
        // The models exist already, since members are built before the constructor's body, so this
        // first fill reaches them as a change of the store.
        store.update([](Source &source) {
            source = sourceWithApps({"a", "b", "c", "d"});
            source.name = "Sample";
            const char *names[] = {"Ørsted Wind", "Café Menu", "Tides", "Untitled"};
            const char *developers[] = {"Nordic", "Bistro Ltd", "Ørsted A/S", "Nordic"};
            for (size_t i = 0; i < source.apps.size(); ++i) {
                source.apps[i].name = names[i];
                source.apps[i].developerName = developers[i];
                source.apps[i].bundleIdentifier = "org.example.app" + std::to_string(i);
            }
            // Leaves the last app unnamed: its row shows "Untitled App", and the filter has to
            // find it by that text.
            source.apps[3].name.clear();
        });
        // Attached after the first fill, it checks the later changes; in Fatal mode a breach of
        // the model rules ends the test program.
        tester = std::make_unique<QAbstractItemModelTester>(&filtered,
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    // What the filtered list shows, row by row.
    QStringList shown() const
    {
        QStringList names;
        for (int row = 0; row < filtered.rowCount(); ++row)
            names << filtered.index(row, 0).data().toString();
        return names;
    }

    SourceStore store;
    AppListModel apps{&store};
    AppFilter &filter = AppFilter::of(store);
    AppFilterModel filtered{&apps, filter};
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(AppFilterModelTest, ShowsTheSourceThenTheAppsWhoseNameBundleIDOrDeveloperContainsTheText)
{
    const QString source = QStringLiteral("Sample");
    ASSERT_EQ(shown().front(), source);
    const struct {
        const char *typed;
        QStringList expected;
    } cases[] = {
        {"", {source, "Ørsted Wind", "Café Menu", "Tides", "Untitled App"}},
        {"   ", {source, "Ørsted Wind", "Café Menu", "Tides", "Untitled App"}},
        {"orsted", {source, "Ørsted Wind", "Tides"}},      // name, and developer
        {"CAFE", {source, "Café Menu"}},
        {"  café ", {source, "Café Menu"}},
        {"APP2", {source, "Tides"}},                        // bundle ID
        {"nordic", {source, "Ørsted Wind", "Untitled App"}},
        {"untitled", {source, "Untitled App"}},             // as the row shows it
        {"sample", {source}},                                // the source row is not filtered
        {"nothing like it", {source}},
    };
    // The same filter goes from case to case, so lists that grow again are covered as well as
    // lists that shrink.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        filter.setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(shown(), c.expected);
        // The source row is in the list but not in the count.
        EXPECT_EQ(filtered.shownAppCount(), c.expected.size() - 1);
        EXPECT_EQ(filtered.isFiltering(), !QString::fromUtf8(c.typed).trimmed().isEmpty());
    }
}

TEST_F(AppFilterModelTest, AnEditedAppIsFilteredByItsNewTextsAndRowsMapBothWays)
{
    // Matches the developers of apps 0 and 3. With the source in row 0, filtered rows 1 and 2
    // stand for rows 1 and 4 of the app list.
    filter.setText(QStringLiteral("nordic"));
    ASSERT_EQ(filtered.shownAppCount(), 2);
    EXPECT_EQ(filtered.appListRow(1), 1);
    EXPECT_EQ(filtered.appListRow(2), 4);
    EXPECT_EQ(filtered.rowOfAppListRow(4), 2);
    // Row 2 of the app list is hidden, and the filtered list ends at row 2, so both lookups give
    // -1.
    EXPECT_EQ(filtered.rowOfAppListRow(2), -1);
    EXPECT_EQ(filtered.appListRow(3), -1);

    // The search texts are kept per row; an edit of a row makes it read again.
    store.update([](Source &source) {
        // App 0 stops matching and app 1 starts to, while the filter text stays the same; app 3
        // matches throughout.
        source.apps[0].developerName = "Windy";
        source.apps[1].developerName = "Nordic Bistro";
    });
    EXPECT_EQ(shown(), (QStringList{"Sample", "Café Menu", "Untitled App"}));
    // So does a change of the apps themselves.
    store.update([](Source &source) {
        // Puts a new app in front and drops the unnamed one from the end, so the number of apps
        // stays 4 while their rows shift. "NÓRDIC" matches once folded.
        StoreApp app = StoreApp::makeNew();
        app.developerName = "NÓRDIC";
        source.apps.insert(source.apps.begin(), app);
        source.apps.pop_back();
    });
    EXPECT_EQ(shown(), (QStringList{"Sample", "New App", "Café Menu"}));
    // The apps are now the new one, Ørsted Wind, Café Menu and Tides, so the second match is in
    // row 3 of the app list.
    EXPECT_EQ(filtered.appListRow(2), 3);
}

} // namespace

/*
 * Checks the list model that shows a store's source in row 0 and app i in row i + 1. The fixture
 * fills a store with four apps, builds the model on it and records the rows of each dataChanged
 * signal. The tests then edit the store and look at what the model announces: edits that keep the
 * same apps in the same order may only report changed rows, while added, removed, moved or
 * replaced apps must cause one reset. Further tests cover loading a file, finding rows and a store
 * that is destroyed before its model.
 */
#include "AppListModel.h"
#include "DocumentTestSupport.h"
#include "SourceSerializer.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <utility>

using namespace vantor;
using namespace vantor::test;

namespace {

using Rows = std::vector<std::pair<int, int>>; // first and last row of each dataChanged

// The store is declared first and so destroyed after the model and the tester that work on it.
class AppListModelTest : public PreferencesTest {
protected:
    AppListModelTest()
    {
        store.update([](Source &source) { source = sourceWithApps({"a", "b", "c", "d"}); });
        // Built after the store is filled, so the model starts with four apps and the recorder
        // below sees nothing of the first fill.
        model = std::make_unique<AppListModel>(&store);
        tester = std::make_unique<QAbstractItemModelTester>(model.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Records only the row ranges and ignores the roles. With the model as context the
        // connection ends when the model does.
        QObject::connect(model.get(), &QAbstractItemModel::dataChanged, model.get(),
                         [this](const QModelIndex &first, const QModelIndex &last, const QList<int> &) {
                             changed.emplace_back(first.row(), last.row());
                         });
    }
    QString text(int row) const { return model->data(model->index(row)).toString(); }
    // Takes the index of an app, while text() takes a row: appID(2) belongs to row 3.
    QUuid appID(int index) const { return store.source().apps[size_t(index)].id; }

    SourceStore store;
    std::unique_ptr<AppListModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    Rows changed;
};

TEST_F(AppListModelTest, SourceRowThenOneRowPerApp)
{
    store.update([](Source &source) {
        source.name = "";
        source.iconURL = "https://example.org/s.png";
        source.apps[1].name = "";
        source.apps[3].name = " \t ";
        source.apps[2].iconURL = "https://example.org/c.png";
        source.featuredApps = std::vector<std::string>{"c"};
    });

    ASSERT_EQ(model->rowCount(), 5);
    // The display text replaces an empty or blank name, while NameRole returns the name as stored,
    // spaces and tab included.
    EXPECT_EQ(text(0), "Source") << "an unnamed source";
    EXPECT_EQ(text(1), "App a");
    EXPECT_EQ(text(2), "Untitled App") << "an unnamed app";
    EXPECT_EQ(model->data(model->index(2), AppListModel::NameRole).toString(), "");
    EXPECT_EQ(text(4), "Untitled App") << "a name of only spaces";
    EXPECT_EQ(model->data(model->index(4), AppListModel::NameRole).toString(), " \t ");
    // A null ID marks the source row, which has no app.
    EXPECT_TRUE(model->data(model->index(0), AppListModel::AppIDRole).toUuid().isNull());
    EXPECT_EQ(model->data(model->index(3), AppListModel::AppIDRole).toUuid(), appID(2));
    EXPECT_EQ(model->data(model->index(0), AppListModel::IconURLRole).toString(), "https://example.org/s.png");
    EXPECT_EQ(model->data(model->index(3), AppListModel::IconURLRole).toString(), "https://example.org/c.png");
    EXPECT_EQ(model->data(model->index(3), AppListModel::BundleIdentifierRole).toString(), "c");
    // The star comes from the source's list of bundle identifiers, here just "c", the app with
    // index 2 in row 3.
    EXPECT_TRUE(model->data(model->index(3), AppListModel::FeaturedRole).toBool());
    EXPECT_FALSE(model->data(model->index(1), AppListModel::FeaturedRole).toBool());
}

TEST_F(AppListModelTest, EditsThatKeepTheAppsAnnounceOnlyChangedRows)
{
    struct Case {
        const char *title;
        std::function<void(SourceStore &)> edit;
        Rows expected;
    };
    const std::vector<Case> cases{
        {"nothing changes", [](SourceStore &s) { s.update([](Source &) {}); }, {}},
        {"a field no row shows",
         [](SourceStore &s) { s.update([](Source &src) { src.apps[0].localizedDescription = "D"; }); }, {}},
        {"the developer, which filters read",
         [](SourceStore &s) { s.update([](Source &src) { src.apps[0].developerName = "D"; }); }, {{1, 1}}},
        {"source name", [](SourceStore &s) { s.update([](Source &src) { src.name = "Renamed"; }); }, {{0, 0}}},
        {"one app",
         [](SourceStore &s) {
             // updateSelectedApp edits whichever app is selected, so the selection has to come
             // first.
             s.setSelection(Selection::app(s.source().apps[2].id));
             s.updateSelectedApp([](StoreApp &app) { app.name = "New name"; });
         },
         {{3, 3}}},
        {"neighbours in one signal, the others apart",
         [](SourceStore &s) {
             // Apps 0 and 1 are rows 1 and 2 and are reported together. App 2 is unchanged, so row
             // 4 needs a signal of its own.
             s.update([](Source &src) {
                 src.apps[0].iconURL = "x";
                 src.apps[1].bundleIdentifier = "bb";
                 src.apps[3].name = "D";
             });
         },
         {{1, 2}, {4, 4}}},
        {"a star", [](SourceStore &s) { s.toggleFeatured("b"); }, {{2, 2}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // Puts back the fields that the cases change without replacing the apps, so each case
        // starts from the same state. This can itself cause signals, so the record is cleared only
        // afterwards.
        store.update([](Source &source) {
            const std::string ids = "abcd";
            for (size_t i = 0; i < source.apps.size(); ++i) {
                source.apps[i].bundleIdentifier = std::string(1, ids[i]);
                source.apps[i].name = "App " + source.apps[i].bundleIdentifier;
                source.apps[i].iconURL = "";
                source.apps[i].developerName = "";
            }
            source.featuredApps = std::nullopt;
        });
        changed.clear();
        QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
        // A reset makes persistent indexes invalid, and their row becomes -1. Row 3 after the edit
        // therefore means that a view would keep its place.
        const QPersistentModelIndex selected = model->index(3);

        c.edit(store);

        EXPECT_EQ(changed, c.expected);
        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(selected.row(), 3) << "a view keeps its selection";
    }
    // One case renamed this app to "D"; the model must show the name that was put back.
    EXPECT_EQ(text(4), "App d");
}

TEST_F(AppListModelTest, ChangedAppsReset)
{
    // The cases build on each other in one store: the number of apps goes from 4 to 5, back to 4,
    // stays 4 for the move and ends at 3.
    const std::vector<std::pair<const char *, std::function<void(SourceStore &)>>> cases{
        {"added", [](SourceStore &s) { s.update([](Source &src) { src.apps.push_back(StoreApp::makeNew()); }); }},
        {"removed", [](SourceStore &s) { s.update([](Source &src) { src.apps.erase(src.apps.begin()); }); }},
        {"moved", [](SourceStore &s) { s.moveApp(0, 3); }},
        {"replaced", [](SourceStore &s) { s.update([](Source &src) { src = sourceWithApps({"a", "b", "c"}); }); }},
    };
    for (const auto &[title, edit] : cases) {
        SCOPED_TRACE(title);
        // A new spy for each case starts counting at 0.
        QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
        changed.clear();
        edit(store);
        EXPECT_EQ(resets.count(), 1);
        // The reset already makes views read everything again, so no changed rows may be reported
        // beside it.
        EXPECT_TRUE(changed.empty());
        ASSERT_EQ(model->rowCount(), int(store.source().apps.size()) + 1);
        for (size_t i = 0; i < store.source().apps.size(); ++i)
            EXPECT_EQ(model->data(model->index(int(i) + 1), AppListModel::AppIDRole).toUuid(), appID(int(i)));
    }
}

TEST_F(AppListModelTest, ALoadedDocumentIsThereWhenTheLoadIsAnnounced)
{
    TempFolder folder;
    folder.write("two.json", *SourceSerializer::encode(sourceWithApps({"x", "y"}), AppMode::Wend));
    int rowsAtLoad = -1;
    // Runs inside load(), at the moment of the signal. Reading the row count there shows whether
    // the model is already up to date for others that listen to it; -1 would mean that the signal
    // never came.
    QObject::connect(&store, &SourceStore::documentDidLoad, model.get(), [&] { rowsAtLoad = model->rowCount(); });

    ASSERT_TRUE(store.load(folder.url("two.json")).ok());

    EXPECT_EQ(rowsAtLoad, 3);
    EXPECT_EQ(text(2), "App y");
}

TEST_F(AppListModelTest, RowsOfAppsAndOfTheSelection)
{
    // With no app selected the selection is the source, in row 0.
    EXPECT_EQ(model->rowOfSelection(), 0);
    store.setSelection(Selection::app(appID(2)));
    EXPECT_EQ(model->rowOfSelection(), 3);
    EXPECT_EQ(model->rowOfApp(appID(0)), 1);
    // The source row also gives a null ID, but a search for an app must not find it.
    EXPECT_EQ(model->rowOfApp(QUuid()), -1);

    // Removes the last app and then the one at index 2, which is the selected one, leaving a and
    // b.
    store.update([](Source &source) { source.apps.pop_back(); source.apps.erase(source.apps.begin() + 2); });
    EXPECT_EQ(model->rowOfSelection(), 0) << "a selected app that is gone shows as the source";
    EXPECT_EQ(model->rowOfApp(QUuid::createUuid()), -1);
}

TEST(AppListModel, OutlivesItsStore)
{
    // Held by pointer so that the test can destroy the store while the model is still alive.
    auto store = std::make_unique<SourceStore>();
    AppListModel model(store.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    store.reset();
    // Without a store even the source row is gone, and asking for the selection still gives 0.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.rowOfSelection(), 0);
}

} // namespace

/*
 * Drives the versions table as a user would, through clicks, key presses, context menus, the
 * clipboard and drops, and checks the resulting version list in the store. The fixture builds a
 * view over a newly selected app, and its helpers select rows, open the menu and read the list
 * back. Edits travel from a cell editor through the model to the store, while copy, cut, paste and
 * row moves pass through MIME data. Signal spies show when nothing may change or when an edit must
 * commit exactly once. Prompter, clipboard and keyboard focus are process-wide, so setup resets
 * the first two and editing tests activate the window.
 */
#include "EditableCellField.h"
#include "EditorTestSupport.h"
#include "PendingEdit.h"
#include "ScriptedPrompter.h"
#include "SourceSerializer.h"
#include "SourceStore.h"
#include "VersionsTableModel.h"
#include "VersionsTableView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace vantor;
using namespace vantor::test;

namespace {

// Everything but the two arguments is fixed or derived from `text`, so two calls with the same
// arguments give equal versions; a test that must tell them apart has to change a field itself.
AppVersion version(const char *text, const char *build = "1")
{
    AppVersion v;
    v.version = text;
    v.buildVersion = build;
    v.date = "2025-01-01T00:00:00Z";
    v.downloadURL = std::string("https://example.org/") + text + ".ipa";
    v.size = 100;
    return v;
}

// A store whose selected app has the given versions, with the table built
// and refreshed as the app form does it.
class VersionsTableViewTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ScriptedPrompter::instance().reset();
        // Clipboard content outlives a test, and a version list left there would enable Paste in
        // the next one.
        QApplication::clipboard()->clear();
    }

    // Each call appends another app, selects it and replaces the view, so a loop can call it for
    // every case. Earlier apps stay in the source, and the returned reference is good only until
    // the next call.
    VersionsTableView &makeTable(std::vector<AppVersion> versions)
    {
        store.update([&](Source &s) {
            StoreApp app = StoreApp::makeNew();
            app.versions = std::move(versions);
            s.apps.push_back(app);
        });
        store.setSelection(Selection::app(store.source().apps.back().id));
        view = std::make_unique<VersionsTableView>(&store);
        view->refresh();
        view->resize(700, 200);
        return *view;
    }

    // Each version as "version/build", in order.
    std::vector<std::string> rows() const
    {
        // Read from the store, not from the table, so a view that merely looks right does not
        // pass.
        std::vector<std::string> shown;
        for (const AppVersion &v : store.selectedApp()->versions)
            shown.push_back(v.version + "/" + v.buildVersion);
        return shown;
    }

    void select(std::initializer_list<int> rowsToSelect)
    {
        QTableView *table = view->tableView();
        // The Select flag below only adds to the selection, so the old one has to go first; an
        // empty list therefore just clears it.
        table->clearSelection();
        for (int row : rowsToSelect)
            table->selectionModel()->select(table->model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Opens the context menu with a right click on `row` (-1: below the rows)
    // and returns the item with this title.
    QAction *menuItem(int row, const QString &title)
    {
        QTableView *table = view->tableView();
        // The center of the first cell hits the row for certain; for -1 the point lies two pixels
        // above the viewport's bottom edge, which is below the rows as long as they do not fill
        // the table.
        const QPoint at = row >= 0 ? table->visualRect(table->model()->index(row, 0)).center()
                                   : QPoint(10, table->viewport()->height() - 2);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, table->viewport()->mapToGlobal(at));
        // Sent to the viewport because a scroll area gets its mouse and menu events there, with
        // positions in viewport coordinates.
        QApplication::sendEvent(table->viewport(), &click);
        // Hiding the menu triggers nothing. The actions stay in it, so the caller can still read
        // their state or trigger one.
        view->contextMenu()->hide();
        for (QAction *action : view->contextMenu()->actions()) {
            if (action->text() == title)
                return action;
        }
        ADD_FAILURE() << "no menu item " << title.toStdString();
        return nullptr;
    }

    // Declared before the view, so it is destroyed after it: the view works on a pointer to this
    // store.
    SourceStore store;
    std::unique_ptr<VersionsTableView> view;
};

} // namespace

TEST_F(VersionsTableViewTest, ShowsTheSixColumnsOfTheSelectedApp)
{
    makeTable({version("2.0", "7"), version("1.0")});
    // No refresh() follows, yet the last cell below must show 17.0.
    store.updateSelectedApp([](StoreApp &app) { app.versions[0].minOSVersion = "17.0"; });
    QAbstractItemModel *model = view->tableView()->model();
    ASSERT_EQ(model->rowCount(), 2);
    QStringList titles, cells;
    for (int c = 0; c < model->columnCount(); ++c) {
        titles << model->headerData(c, Qt::Horizontal).toString();
        cells << model->index(0, c).data().toString();
    }
    EXPECT_EQ(titles, QStringList({"Version", "Build", "Date", "Size (B)", "manifest.json URL", "Min iOS"}));
    EXPECT_EQ(cells, QStringList({"2.0", "7", "2025-01-01T00:00:00Z", "100", "https://example.org/2.0.ipa", "17.0"}));
    // Row 1 has no minimum version, and an unset value reads as empty text.
    EXPECT_EQ(model->index(1, 5).data().toString(), "");

    // A cell shows the beginning of a huge text; its editor gets the whole.
    const std::string huge(3 * 1024 * 1024, 'u');
    store.updateSelectedApp([&](StoreApp &app) { app.versions[1].downloadURL = huge; });
    // The 3,145,728 characters come out as 1,025, which keeps painting and measuring the cell
    // cheap.
    EXPECT_EQ(model->index(1, 4).data().toString().size(), 1025);
    // The edit role must not be shortened, or opening and committing the cell would cut the stored
    // text.
    EXPECT_EQ(model->index(1, 4).data(Qt::EditRole).toString().size(), qsizetype(huge.size()));
    EXPECT_EQ(view->tableView()->columnWidth(2), 160);
    EXPECT_EQ(view->tableView()->height(), 150);

    store.setMode(AppMode::Wend);
    // A second view, built after the switch, because the title of column 4 depends on the store's
    // mode.
    VersionsTableView wend(&store);
    EXPECT_EQ(wend.tableView()->model()->headerData(4, Qt::Horizontal).toString(), "Download URL");
}

TEST_F(VersionsTableViewTest, WithTheSourceSelectedNothingIsShownOrChanged)
{
    makeTable({version("1.0")});
    store.setSelection(Selection::source());
    view->refresh();
    const Source before = store.source();
    QSignalSpy changes(&store, &SourceStore::sourceDidChange);
    EXPECT_EQ(view->tableView()->model()->rowCount(), 0);
    // The buttons and the direct calls must all be harmless without an app, since the commands can
    // be reached without the menu that disables them.
    view->addButton()->click();
    view->removeButton()->click();
    view->pasteVersions();
    view->sortByVersion();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(store.source(), before);
    // The clipboard takes ownership of the data. Empty row data in it must not enable Paste
    // either.
    QApplication::clipboard()->setMimeData(view->dragData({}));
    for (const char *title : {"Copy", "Cut", "Paste", "Sort by Version (Newest First)"})
        EXPECT_FALSE(menuItem(-1, QString::fromUtf8(title))->isEnabled()) << title;
}

TEST_F(VersionsTableViewTest, AddPutsADefaultVersionOnTopAndRemoveTakesTheSelectedRows)
{
    makeTable({version("2.0"), version("1.0")});
    view->addButton()->click();
    // The new entry is 1.0 with build 1, the same text as the old last row, so only its place at
    // the top shows where it went.
    ASSERT_EQ(rows(), (std::vector<std::string>{"1.0/1", "2.0/1", "1.0/1"}));
    const AppVersion &added = store.selectedApp()->versions.front();
    EXPECT_EQ(added.size, 0);
    EXPECT_EQ(added.downloadURL, "");
    EXPECT_FALSE(added.minOSVersion.has_value());
    // The length of a UTC time in whole seconds, such as 2025-01-01T00:00:00Z.
    EXPECT_EQ(added.date.size(), 20u);
    EXPECT_EQ(view->tableView()->model()->rowCount(), 3);

    store.updateSelectedApp([](StoreApp &app) { app.versions.push_back(version("0.9")); });
    view->refresh();
    // Two rows that are not neighbours, in a list of 1.0, 2.0, 1.0 and 0.9. Taking out row 0 first
    // would move the other one from 2 to 1, so careless removal by index would hit 0.9 instead.
    select({0, 2});
    view->removeButton()->click();
    EXPECT_EQ(rows(), (std::vector<std::string>{"2.0/1", "0.9/1"}));

    // Nothing selected: nothing happens, not even a change of the document.
    select({});
    // Started after the selection is cleared, so it sees only what the click does.
    QSignalSpy changes(&store, &SourceStore::sourceDidChange);
    view->removeButton()->click();
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(VersionsTableViewTest, ACellCommitsOnceWhenEditingEndsAndParsesItsColumn)
{
    struct Case {
        int column;
        const char *typed;
        std::function<void(const AppVersion &)> check;
        // Qt::Key_unknown stands for no key at all: the edit then ends because the focus moves to
        // the table.
        Qt::Key end;
    };
    // All cases edit the same row in turn, so each starts from what the last one left: the size
    // goes from 0 to -5 to 42. Text that is not wholly a number gives 0, not its leading digits, a
    // sign is accepted, and the minimum version becomes unset when emptied but keeps a leading
    // space.
    const std::vector<Case> cases = {
        {0, "3.1", [](const AppVersion &v) { EXPECT_EQ(v.version, "3.1"); }, Qt::Key_Return},
        {3, "12abc", [](const AppVersion &v) { EXPECT_EQ(v.size, 0); }, Qt::Key_Return},
        {3, "-5", [](const AppVersion &v) { EXPECT_EQ(v.size, -5); }, Qt::Key_Tab},
        {3, "+42", [](const AppVersion &v) { EXPECT_EQ(v.size, 42); }, Qt::Key_unknown},
        {5, "", [](const AppVersion &v) { EXPECT_FALSE(v.minOSVersion.has_value()); }, Qt::Key_Return},
        {5, " 16.0", [](const AppVersion &v) { EXPECT_EQ(v.minOSVersion, " 16.0"); }, Qt::Key_Tab},
        {2, "yesterday", [](const AppVersion &v) { EXPECT_EQ(v.date, "yesterday"); }, Qt::Key_unknown},
    };
    makeTable({version("1.0"), version("0.9")});
    // Gives the clearing case something to clear; an already unset value would pass without any
    // commit.
    store.updateSelectedApp([](StoreApp &app) { app.versions[1].minOSVersion = "15.0"; });
    QWidget elsewhere;
    elsewhere.setFocusPolicy(Qt::StrongFocus);
    view->show();
    // Keyboard focus exists only in an active window, and the editors below are found through it.
    showActive(*view);
    QTableView *table = view->tableView();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Row 1 is edited and row 0 left alone, so a commit to the wrong row shows in the check
        // after the loop.
        const QModelIndex cell = table->model()->index(1, c.column);
        table->setCurrentIndex(cell);
        table->edit(cell);
        // Opening the editor moves the focus into it, so the focus widget is the cell's field.
        auto *editor = qobject_cast<EditableCellField *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->accessibleName(), table->model()->headerData(c.column, Qt::Horizontal).toString());
        editor->selectAll();
        // Typing an empty text would leave the selected old one in place; Delete removes it.
        if (*c.typed)
            QTest::keyClicks(editor, QString::fromUtf8(c.typed));
        else
            QTest::keyClick(editor, Qt::Key_Delete);
        // Started after the typing, so it counts just what the end of the edit causes.
        QSignalSpy commits(&store, &SourceStore::documentStateDidChange);
        if (c.end == Qt::Key_unknown)
            table->setFocus(); // the focus leaves the cell
        else
            QTest::keyClick(editor, c.end);
        ASSERT_TRUE(waitUntil([&] { return commits.count() > 0; }));
        // The extra time lets a second commit show itself, since Return or Tab can be followed by
        // a loss of focus that also ends the edit.
        spin(20);
        EXPECT_EQ(commits.count(), 1);
        c.check(store.selectedApp()->versions[1]);
        table->closePersistentEditor(table->currentIndex());
        if (auto *next = qobject_cast<EditableCellField *>(QApplication::focusWidget()))
            QTest::keyClick(next, Qt::Key_Escape); // Tab opened the next cell; leave it unchanged
    }
    // The last size typed was +42, which is stored as a number and so shown without its sign.
    EXPECT_EQ(table->model()->index(1, 3).data().toString(), "42");
    EXPECT_EQ(rows().front(), "1.0/1");

    // An unchanged cell still commits once.
    const QModelIndex build = table->model()->index(0, 1);
    table->setCurrentIndex(build);
    table->edit(build);
    auto *editor = qobject_cast<EditableCellField *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QSignalSpy commits(&store, &SourceStore::documentStateDidChange);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return commits.count() > 0; }));
    spin(20);
    EXPECT_EQ(commits.count(), 1);
}

TEST_F(VersionsTableViewTest, CommitsOutsideTheRowsOrColumnsChangeNothing)
{
    makeTable({version("1.0")});
    const Source before = store.source();
    // With one version only row 0 exists: 1 is just past the end and -1 just before the start. The
    // third call has a valid row, but its field has no column in this table.
    view->model()->commit("version", 1, "9.9");
    view->model()->commit("version", -1, "9.9");
    view->model()->commit("marketingVersion", 0, "9.9");
    EXPECT_EQ(store.source(), before);
}

TEST_F(VersionsTableViewTest, SortPutsNewestFirstAndKeepsTheOrderOfEqualOnes)
{
    struct Case {
        std::vector<AppVersion> given;
        std::vector<std::string> sorted;
    };
    // Builds break ties between equal versions and compare as numbers, so 12 goes before 3. 1.0
    // and 1 are equal, and the two mirrored cases show that such a pair keeps whichever order it
    // had. An empty version sorts last.
    const std::vector<Case> cases = {
        {{version("1.9", "1"), version("1.10", "3"), version("1.10", "12"), version("1.10", "3")},
         {"1.10/12", "1.10/3", "1.10/3", "1.9/1"}},
        {{version("1.0"), version("1")}, {"1.0/1", "1/1"}},
        {{version("1"), version("1.0")}, {"1/1", "1.0/1"}},
        {{version(""), version("2.0b1"), version("2.0b2"), version("2.0")}, {"2.0b2/1", "2.0b1/1", "2.0/1", "/1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sorted.front());
        makeTable(c.given);
        // The two 1.10/3 rows are told apart by their download URLs.
        store.updateSelectedApp([](StoreApp &app) {
            // Stores each version's index before sorting as its URL, which neither sort key looks
            // at.
            for (size_t i = 0; i < app.versions.size(); ++i)
                app.versions[i].downloadURL = std::to_string(i);
        });
        view->refresh();
        menuItem(0, "Sort by Version (Newest First)")->trigger();
        EXPECT_EQ(rows(), c.sorted);
        // Only the first case has twins. They started at indexes 1 and 3 and must come out in that
        // order, which an unstable sort could reverse.
        if (c.given.size() == 4 && c.given[0].version == "1.9") {
            EXPECT_EQ(store.selectedApp()->versions[1].downloadURL, "1");
            EXPECT_EQ(store.selectedApp()->versions[2].downloadURL, "3");
        }
    }
    makeTable({version("1.0")});
    // A single version leaves nothing to sort.
    EXPECT_FALSE(menuItem(0, "Sort by Version (Newest First)")->isEnabled());
    makeTable({version("1.0"), version("2.0")});
    EXPECT_TRUE(menuItem(0, "Sort by Version (Newest First)")->isEnabled());
}

TEST_F(VersionsTableViewTest, CopyCutAndPasteGoThroughTheClipboardAtTheClickedRow)
{
    makeTable({version("4"), version("3"), version("2"), version("1")});
    // The clipboard is still empty from setup, so there is nothing to paste.
    EXPECT_FALSE(menuItem(0, "Paste")->isEnabled());

    // The menu opened on an unselected row copies that row alone.
    select({0, 1});
    menuItem(3, "Copy")->trigger();
    const QMimeData *clipboard = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(clipboard->hasFormat(VersionsTableModel::versionsMimeType()));
    EXPECT_EQ(VersionsTableModel::versionsMimeType(), "org.vantor.Vantor.versions");
    const QByteArray json = clipboard->data(VersionsTableModel::versionsMimeType());
    // The same JSON is offered as plain text too, so it can be pasted into a text editor.
    EXPECT_EQ(clipboard->text().toUtf8(), json);
    auto copied = SourceSerializer::decodeVersions(json.toStdString());
    ASSERT_TRUE(copied.ok());
    ASSERT_EQ(copied->size(), 1u);
    // The whole version must survive the trip through JSON, not just its number.
    EXPECT_EQ(copied->front(), store.selectedApp()->versions[3]);

    // Opened on row 2, the pasted versions go before the version there.
    menuItem(2, "Paste")->trigger();
    // The clipboard holds version 1, and row 2 was version 2: 4, 3, then the pasted 1, then 2 and
    // 1.
    EXPECT_EQ(rows(), (std::vector<std::string>{"4/1", "3/1", "1/1", "2/1", "1/1"}));
    // Opened below the rows, they go to the top.
    menuItem(-1, "Paste")->trigger();
    EXPECT_EQ(rows().front(), "1/1");
    EXPECT_EQ(rows().size(), 6u);

    // On a selected row, Cut takes the whole selection, in order.
    select({1, 2});
    menuItem(2, "Cut")->trigger();
    // After both pastes the list was 1, 4, 3, 1, 2, 1, so rows 1 and 2 were versions 4 and 3.
    EXPECT_EQ(rows(), (std::vector<std::string>{"1/1", "1/1", "2/1", "1/1"}));
    auto cut = SourceSerializer::decodeVersions(
        QApplication::clipboard()->mimeData()->data(VersionsTableModel::versionsMimeType()).toStdString());
    ASSERT_TRUE(cut.ok());
    ASSERT_EQ(cut->size(), 2u);
    EXPECT_EQ((*cut)[0].version, "4");
    EXPECT_EQ((*cut)[1].version, "3");

    // Nothing to act on: Copy and Cut are disabled and Cut changes nothing.
    select({});
    EXPECT_FALSE(menuItem(-1, "Copy")->isEnabled());
    QAction *cutItem = menuItem(-1, "Cut");
    EXPECT_FALSE(cutItem->isEnabled());
    // Called directly, because a disabled menu item would never reach the command's own handling
    // of an empty selection.
    view->cutVersions();
    EXPECT_EQ(rows().size(), 4u);
}

TEST_F(VersionsTableViewTest, PasteIgnoresWhatIsNoVersionList)
{
    makeTable({version("1")});
    const Source before = store.source();
    // In turn: a list with nothing in it, a single object instead of a list, a version of the
    // wrong type, and bytes that are not JSON. All come under the right MIME type, so only
    // decoding can tell.
    for (const QByteArray &bytes : {QByteArray("[]"), QByteArray("{\"version\": \"1\"}"), QByteArray("[{\"version\": 1}]"),
                                    QByteArray("not json")}) {
        // Made anew each time, since the clipboard takes ownership and deletes it when the next
        // content arrives.
        auto *data = new QMimeData;
        data->setData(VersionsTableModel::versionsMimeType(), bytes);
        QApplication::clipboard()->setMimeData(data);
        EXPECT_TRUE(menuItem(0, "Paste")->isEnabled()); // the content is not examined beforehand
        view->pasteVersions();
        EXPECT_EQ(store.source(), before) << bytes.toStdString();
    }
    // Plain text replaces the whole content. Paste goes by the MIME type, so text that looks like
    // a list does not enable it.
    QApplication::clipboard()->setText("[{}]");
    EXPECT_FALSE(menuItem(0, "Paste")->isEnabled());
}

TEST_F(VersionsTableViewTest, DraggedRowsMoveAboveTheDropRow)
{
    struct Case {
        std::vector<int> dragged;
        // A position in the list as it is before the drag; 5, the row count, means the end.
        int above;
        std::vector<std::string> order;
    };
    // In the first case lifting 0 and 1 leaves 2, 3, 4; drop row 4 loses the two rows lifted from
    // above it and becomes 2, giving 2, 3, 0, 1, 4. Rows move in list order, so {4, 0} lands as 0,
    // 4. Dropping row 2 above itself is accepted but changes nothing.
    const std::vector<Case> cases = {
        {{0, 1}, 4, {"2", "3", "0", "1", "4"}},
        {{3}, 0, {"3", "0", "1", "2", "4"}},
        {{1, 3}, 5, {"0", "2", "4", "1", "3"}},
        {{4, 0}, 2, {"1", "0", "4", "2", "3"}},
        {{2}, 2, {"0", "1", "2", "3", "4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.above);
        makeTable({version("0"), version("1"), version("2"), version("3"), version("4")});
        // The caller owns the data here; in a real drag or on the clipboard Qt takes it over.
        std::unique_ptr<QMimeData> data(view->dragData(c.dragged));
        EXPECT_TRUE(view->dropRows(*data, view->tableView(), c.above));
        std::vector<std::string> order;
        for (const AppVersion &v : store.selectedApp()->versions)
            order.push_back(v.version);
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(VersionsTableViewTest, DropsFromElsewhereOrWithoutRowsAreRefused)
{
    makeTable({version("0"), version("1"), version("2")});
    const Source before = store.source();
    // This table shows the same store, so its row numbers would even fit. The drop is still
    // refused, because the source widget decides.
    VersionsTableView otherTable(&store);
    std::unique_ptr<QMimeData> rows01(view->dragData({0, 1}));
    EXPECT_FALSE(view->dropRows(*rows01, otherTable.tableView(), 3));
    EXPECT_FALSE(view->dropRows(*rows01, nullptr, 3)); // another window or application

    QMimeData garbled;
    // Neither line is a row number, so no row is left to move and the drop is refused.
    garbled.setData(VersionsTableModel::versionRowMimeType(), "x\n+\n");
    EXPECT_FALSE(view->dropRows(garbled, view->tableView(), 0));
    EXPECT_EQ(store.source(), before);

    // A row that does not exist is taken in but moves nothing.
    QMimeData outOfRange;
    // Row numbers are written one per line; this table has rows 0 to 2, so 7 is the missing one.
    outOfRange.setData(VersionsTableModel::versionRowMimeType(), "0\n7");
    EXPECT_TRUE(view->dropRows(outOfRange, view->tableView(), 0));
    EXPECT_EQ(store.source(), before);

    // The drag events of a foreign drag are turned down by the table itself.
    view->show();
    QWidget *viewport = view->tableView()->viewport();
    const QPoint at = view->tableView()->visualRect(view->tableView()->model()->index(2, 0)).center();
    // An event built by hand while no drag is running has no source widget, which is how a drag
    // from another application looks. The data itself is valid, so only the source can cause the
    // refusal.
    QDragEnterEvent enter(at, Qt::MoveAction, rows01.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    EXPECT_FALSE(enter.isAccepted());
    // Sent although the enter event was refused, to show that the drop is checked on its own.
    QDropEvent drop(at, Qt::MoveAction, rows01.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(store.source(), before);
}

TEST_F(VersionsTableViewTest, ImportButtonsAppearWhenOfferedAndPassThePickedFile)
{
    makeTable({version("1.0")});
    // A child of a hidden widget is never visible, so without this the checks for hidden buttons
    // would pass for nothing.
    view->show();
    EXPECT_FALSE(view->importButton()->isVisible());
    EXPECT_FALSE(view->importManifestButton()->isVisible());

    QSignalSpy ipas(view.get(), &VersionsTableView::ipaChosen);
    // This receiver changes the store while the signal is being emitted, as a real import would.
    QObject::connect(view.get(), &VersionsTableView::ipaChosen, &store, [&] {
        store.updateSelectedApp([](StoreApp &app) { app.versions.insert(app.versions.begin(), version("2.0")); });
    });
    view->setImports(VersionsTableView::IpaImport);
    EXPECT_TRUE(view->importButton()->isVisible());
    EXPECT_FALSE(view->importManifestButton()->isVisible());
    EXPECT_EQ(view->importButton()->text(), "Import .ipa…");

    auto &prompter = ScriptedPrompter::instance();
    // Answers are used up in order: the first click picks a file, and the second gets no value,
    // which means the panel was cancelled.
    prompter.openAnswers = {QString("/tmp/My App.ipa"), std::nullopt};
    view->importButton()->click();
    ASSERT_EQ(ipas.size(), 1);
    // The space in the name checks that the path is turned into a file URL and not parsed as one.
    EXPECT_EQ(ipas.front().front().toUrl(), QUrl::fromLocalFile("/tmp/My App.ipa"));
    EXPECT_EQ(prompter.openRequests.front().nameFilter, "iOS app (*.ipa)");
    EXPECT_EQ(view->tableView()->model()->rowCount(), 2); // refreshed after the receiver
    view->importButton()->click(); // cancelled
    EXPECT_EQ(ipas.size(), 1);

    // Without a receiver the panel still works and nothing else happens.
    QSignalSpy manifests(view.get(), &VersionsTableView::manifestChosen);
    prompter.openAnswers = {QString("/tmp/manifest.json")};
    // Called directly, because the manifest button is still hidden with only the .ipa import
    // offered.
    view->importManifest();
    EXPECT_EQ(prompter.openRequests.back().nameFilter, "JSON (*.json)");
    EXPECT_EQ(manifests.size(), 1);
    // Still the one from before: picking a manifest must not be reported as an .ipa.
    EXPECT_EQ(ipas.size(), 1);
}

TEST_F(VersionsTableViewTest, EscapeDropsACellEditAndCommandsCommitAnOpenOne)
{
    makeTable({version("1.0")});
    showActive(*view);
    QTableView *table = view->tableView();
    // ASSERT macros work only in functions that return nothing, so the lambda uses EXPECT and each
    // caller asserts the pointer before using it.
    const auto openEditor = [&](int column) {
        const QModelIndex cell = table->model()->index(0, column);
        table->setCurrentIndex(cell);
        table->edit(cell);
        auto *editor = qobject_cast<EditableCellField *>(QApplication::focusWidget());
        EXPECT_NE(editor, nullptr);
        return editor;
    };
    QSignalSpy commits(&store, &SourceStore::documentStateDidChange);
    EditableCellField *editor = openEditor(0);
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "9.9");
    QTest::keyClick(editor, Qt::Key_Escape);
    // A commit may arrive with a later event, so the zero below means something only after the
    // event loop has run.
    spin(20);
    EXPECT_EQ(commits.count(), 0);
    EXPECT_EQ(store.selectedApp()->versions[0].version, "1.0");

    // A command that reads the document first takes in what is being typed.
    editor = openEditor(1);
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "77");
    // The editor still has the focus and no key ended the edit. The new build must be in the store
    // as soon as this returns, without running the event loop.
    commitPendingEdit(view.get());
    EXPECT_EQ(store.selectedApp()->versions[0].buildVersion, "77");
}

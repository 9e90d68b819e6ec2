// The Findings dock driven with real keys and the mouse, each test on an X
// server of its own: opening the dock, going to a finding and mending it.
#include "AppTestSupport.h"
#include "FindingsTestSupport.h"

#include "AppSidebar.h"
#include "DocumentWindow.h"
#include "FindingsModel.h"
#include "FindingsPanel.h"
#include "ModeEditor.h"
#include "Preferences.h"
#include "ScriptedPrompter.h"
#include "SourceStore.h"

#include <QApplication>
#include <QDockWidget>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// Runs whole user actions against a real window: a store loaded from a JSON file goes into a
// DocumentWindow, input arrives as keys and clicks, and the outcome is read from the store, the
// sidebar's selection, the focused widget and the findings model. Going to a finding has to select
// its app and focus its field. Findings are looked up by message text, since their row numbers
// shift as others come and go. The model works out rows only while the dock is shown, so a test
// opens the dock before it relies on them and waits after an edit.
class FindingsHandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The prompter is one instance for the whole process, so whatever an earlier test left in
        // it is dropped before a window exists.
        ScriptedPrompter::instance().reset();
        Preferences::setSuppressGuidedSetup(true);
        ASSERT_TRUE(dir.isValid());
        auto store = std::make_unique<SourceStore>();
        // Loaded before the window takes the store over, so the window starts with App 0 to App 9
        // in place.
        ASSERT_TRUE(store->load(QUrl::fromLocalFile(writeFile(dir, QStringLiteral("f.json"), sourceWithFindings(10, 1, true)))));
        window = std::make_unique<DocumentWindow>(std::move(store));
        window->resize(1180, 860);
        showActive(window.get());
    }

    FindingsModel *model() const { return window->findingsPanel()->model(); }
    QTreeView *list() const { return window->findingsPanel()->list(); }

    // Compares the whole message and gives the first match, or -1 when no row has it. Look a row
    // up again after an edit, as its number may have changed.
    int rowOf(const QString &message) const
    {
        for (int row = 0; row < model()->rowCount(); ++row)
            if (model()->index(row, 0).data().toString() == message)
                return row;
        return -1;
    }

    // The sidebar row that is selected: 0 for the source, k for app k - 1.
    int selectedSidebarRow() const
    {
        // No selected row and several both give -1, so a match with an expected row also shows
        // that it is the only one selected.
        const QModelIndexList rows = window->sidebar()->listView()->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.front().row() : -1;
    }

    // The shortcut toggles, so call this only while the dock is hidden; otherwise it hides the
    // dock and the wait runs out. A failed assertion in here leaves this helper, not the test that
    // called it.
    void openDockWithTheKey()
    {
        QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->findingsDock()->isVisible(); }));
    }

    // Members are destroyed in reverse order, so the window goes before the directory its document
    // was loaded from.
    QTemporaryDir dir;
    std::unique_ptr<DocumentWindow> window;
};

TEST_F(FindingsHandsTest, CtrlShiftMShowsAndHidesTheDock)
{
    EXPECT_FALSE(window->findingsDock()->isVisible());
    openDockWithTheKey();
    EXPECT_TRUE(window->showFindingsAction()->isChecked());
    QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->findingsDock()->isVisible(); }));
}

TEST_F(FindingsHandsTest, HiddenItWorksOutNothingAndShownItListsTheFindingsOfTheDocumentAsItIsNow)
{
    FindingsModel *findings = model();
    SourceStore &store = window->store();
    const QString iconOfApp7 = QStringLiteral("App 7: iconURL is required.");
    const QString sourceName = QStringLiteral("Source name is required.");
    // Opened with the dock hidden: nothing worked out yet.
    EXPECT_TRUE(findings->isStale());
    // No rows could also mean a document without findings; the stale flag above tells the two
    // apart.
    EXPECT_EQ(findings->rowCount(), 0);
    openDockWithTheKey();
    EXPECT_EQ(findings->rows(), FindingsModel::findingsOf(store));
    EXPECT_GE(rowOf(iconOfApp7), 0);
    EXPECT_LT(rowOf(sourceName), 0);

    QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->findingsDock()->isVisible(); }));
    // Attached only now, so that the signals of the first showing are not counted.
    QSignalSpy changed(findings, &FindingsModel::findingsChanged);
    const QUuid app7 = store.source().apps[7].id;
    store.setAppField(QStringLiteral("Change Icon URL"), app7, &StoreApp::iconURL, std::string("https://example.org/7.png"));
    store.setSourceField(QStringLiteral("Change Name"), &Source::name, std::string());
    store.setSourceField(QStringLiteral("Change Name"), &Source::name, std::string("Renamed"));
    // Takes back only "Renamed", so the source's name ends up empty. The next showing therefore
    // has to gain the name's finding and lose the icon's.
    window->undoAction()->trigger();
    // Gives queued work time to run. Without the wait, a count of zero could just mean that a
    // computation was still pending.
    QTest::qWait(100);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(findings->isStale());
    EXPECT_GE(rowOf(iconOfApp7), 0) << "the list is as it was when the dock was hidden";

    openDockWithTheKey();
    EXPECT_FALSE(findings->isStale());
    // Four changes while hidden (the icon, the name cleared, the name set, the undo) cost a single
    // computation.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(findings->rows(), FindingsModel::findingsOf(store));
    EXPECT_LT(rowOf(iconOfApp7), 0);
    EXPECT_GE(rowOf(sourceName), 0);
    EXPECT_EQ(window->findingsPanel()->summaryLabel()->text(), findings->summary());
}

TEST_F(FindingsHandsTest, DoubleClickingAFindingFocusesItsFieldAndTypingTheValueThereMendsIt)
{
    openDockWithTheKey();
    const QString message = QStringLiteral("App 7: iconURL is required.");
    const int row = rowOf(message);
    ASSERT_GE(row, 0);
    // The row has to be on the screen first: visualRect() is relative to the viewport, and for a
    // row scrolled away the click would land outside the list.
    list()->scrollTo(model()->index(row, 0), QAbstractItemView::PositionAtCenter);
    const QPoint at = list()->visualRect(model()->index(row, 0)).center();
    // Through the window, as the server delivers it: press, release, press,
    // release, with Qt telling the second press for a double-click.
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, list()->viewport()->mapTo(window.get(), at));

    // Row 0 is the source, so App 7 sits at 7 + 1 = 8.
    EXPECT_EQ(selectedSidebarRow(), 8);
    ASSERT_NE(window->store().selectedApp(), nullptr);
    EXPECT_EQ(window->store().selectedApp()->name, "App 7");
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName().toStdString(), "tour.app.icon");
    // Focus alone is not enough: a field scrolled out of its form has focus and still an empty
    // visible region.
    EXPECT_FALSE(focused->visibleRegion().isEmpty());

    QTest::keyClicks(focused, QStringLiteral("https://example.org/7.png"));
    QTest::keyClick(focused, Qt::Key_Tab);
    // The list follows an edit from the event loop, so the row does not have to be gone as soon as
    // Tab returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowOf(message) < 0; }));
    EXPECT_EQ(window->store().selectedApp()->iconURL, "https://example.org/7.png");
    // The same finding of the neighbouring app stays: mending one field takes away its own row
    // only.
    EXPECT_GE(rowOf(QStringLiteral("App 6: iconURL is required.")), 0);
}

TEST_F(FindingsHandsTest, AFindingOfAnAppTheFilterHidesClearsTheFilterAndShowsTheAppsRow)
{
    // Enough apps that the row of the last ones lies below the list's end.
    auto store = std::make_unique<SourceStore>();
    ASSERT_TRUE(store->load(QUrl::fromLocalFile(writeFile(dir, QStringLiteral("many.json"), sourceWithFindings(40)))));
    // Replaces the window SetUp made and destroys it, so take pointers to widgets only after this
    // line.
    window = std::make_unique<DocumentWindow>(std::move(store));
    window->resize(1180, 860);
    showActive(window.get());
    openDockWithTheKey();

    QTest::keyClick(window->windowHandle(), Qt::Key_F, Qt::ControlModifier);
    QLineEdit *filter = window->sidebar()->filterField();
    ASSERT_EQ(QApplication::focusWidget(), filter);
    for (char c : std::string("App 1"))
        QTest::keyClick(window->windowHandle(), c);
    ASSERT_EQ(filter->text(), QStringLiteral("App 1"));
    QListView *sidebar = window->sidebar()->listView();
    ASSERT_EQ(sidebar->model()->rowCount(), 12) << "the source, App 1 and App 10 to 19";

    // "App 37" does not contain "App 1", so the sidebar has no row for it until the filter is
    // cleared.
    const int row = rowOf(QStringLiteral("App 37: iconURL is required."));
    ASSERT_GE(row, 0);
    list()->scrollTo(model()->index(row, 0), QAbstractItemView::PositionAtCenter);
    const QPoint at = list()->visualRect(model()->index(row, 0)).center();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, list()->viewport()->mapTo(window.get(), at));

    EXPECT_TRUE(filter->text().isEmpty());
    // All 40 apps and the source are back, which puts App 37 at row 38.
    EXPECT_EQ(sidebar->model()->rowCount(), 41);
    ASSERT_NE(window->store().selectedApp(), nullptr);
    EXPECT_EQ(window->store().selectedApp()->name, "App 37");
    ASSERT_EQ(selectedSidebarRow(), 38);
    const QRect shown = sidebar->visualRect(sidebar->model()->index(38, 0));
    EXPECT_TRUE(sidebar->viewport()->rect().contains(shown)) << "the row is scrolled into view";
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName().toStdString(), "tour.app.icon");
    EXPECT_FALSE(focused->visibleRegion().isEmpty());
}

TEST_F(FindingsHandsTest, ReturnOnAFindingGoesToTheFieldItNames)
{
    SourceStore &store = window->store();
    // These edits and the switch to Tesk below make findings the loaded file does not have: the
    // empty source name, the unknown category and the two that begin with "Tesk:".
    store.update([](Source &source) {
        source.name.clear();
        source.apps[2].category = "nope";
    });
    store.setMode(AppMode::Tesk);
    openDockWithTheKey();
    // Computes at once, so the lookups below do not depend on when the event loop runs.
    model()->refresh();

    struct Case {
        QString message;
        int sidebarRow;
        std::string focusedName; // of the focused widget, or of its versions table's parent
        // The row expected to be current in the versions table, or -1 where the target is a plain
        // field.
        int versionRow;
    };
    // For example, the download of App 9's version 1.1 leads to sidebar row 9 + 1 = 10 and to row
    // 0 of the versions table; findings of the source itself lead to sidebar row 0.
    const Case cases[] = {
        {QStringLiteral("App 2: developerName is required."), 3, "tour.app.developer", -1},
        {QStringLiteral("App 2: unknown category \"nope\"."), 3, ModeEditor::categoryFieldID, -1},
        {QStringLiteral("Tesk: App 4 requires a marketplaceID."), 5, "tour.app.marketplace", -1},
        {QStringLiteral("App 9 1.1 (7): downloadURL is required."), 10, "tour.app.versions", 0},
        {QStringLiteral("Source name is required."), 0, "tour.source.name", -1},
        {QStringLiteral("Tesk: fediUsername is required to federate on sources.example.org."), 0,
         "tour.source.federation", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        const int row = rowOf(c.message);
        ASSERT_GE(row, 0);
        // The case before left the focus in the form, so the list has to take it back before
        // Return is pressed.
        list()->setFocus(Qt::OtherFocusReason);
        list()->selectionModel()->setCurrentIndex(model()->index(row, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QTest::keyClick(list(), Qt::Key_Return);

        EXPECT_EQ(selectedSidebarRow(), c.sidebarRow);
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        if (c.versionRow >= 0) {
            auto *table = qobject_cast<QTableView *>(focused);
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(table->parentWidget()->objectName().toStdString(), c.focusedName);
            EXPECT_EQ(table->currentIndex().row(), c.versionRow);
        } else {
            EXPECT_EQ(focused->objectName().toStdString(), c.focusedName);
        }
        // A table is on the screen where its rows are.
        if (auto *table = qobject_cast<QTableView *>(focused))
            focused = table->viewport();
        // Waiting runs the event loop, where a form may be rebuilt and this widget deleted. The
        // pointer then turns null, which ends the wait without touching freed memory and lets the
        // last check report it.
        QPointer<QWidget> guard = focused;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !guard || !guard->visibleRegion().isEmpty(); }));
        EXPECT_TRUE(guard) << "the focused field was deleted";
    }
}

} // namespace

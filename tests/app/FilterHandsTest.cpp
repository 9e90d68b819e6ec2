// Filtering the app list with real keys and the mouse, each test on an X
// server of its own: Ctrl+F, typing, Escape, clicks on what the filter shows,
// drags refused while it filters, and a selection the filter hides.
#include "HandsTestSupport.h"

#include "AppFilterModel.h"
#include "AppGridDelegate.h"
#include "AppGridView.h"
#include "AppSidebar.h"
#include "Preferences.h"
#include "ScriptedPrompter.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

class FilterHandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedPrompter::instance().reset();
        Preferences::setSuppressGuidedSetup(true);
        ASSERT_TRUE(dir.isValid());
        window = openDocument(dir, sourceWithApps({"Ørsted", "Café", "Tides", "Beta"}));
    }

    QWindow *handle() const { return window->windowHandle(); }
    QLineEdit *field() const { return window->sidebar()->filterField(); }
    QListView *list() const { return window->sidebar()->listView(); }
    QRect rowRect(int row) const { return list()->visualRect(list()->model()->index(row, 0)); }
    QStringList shownRows() const
    {
        QStringList names;
        for (int row = 0; row < list()->model()->rowCount(); ++row)
            names << list()->model()->index(row, 0).data().toString();
        return names;
    }
    // The list row that looks selected: 0 for the source; -1 for none.
    int selectedRow() const
    {
        const QModelIndexList rows = list()->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.front().row() : -1;
    }
    AppGridView *grid() const { return window->findChild<AppGridView *>(); }
    QRect tileRect(int item) const
    {
        QListView *tiles = grid()->collectionView();
        return AppGridDelegate::tileRect(tiles->visualRect(tiles->model()->index(item, 0)));
    }
    void showGrid()
    {
        ASSERT_NE(grid(), nullptr);
        if (auto *scroll = window->findChild<QScrollArea *>())
            scroll->ensureWidgetVisible(grid(), 0, 40);
        QTest::qWait(20);
    }

    // Keys as the window system delivers them: to the window, for the
    // focused widget.
    void pressCtrlF() { QTest::keyClick(handle(), Qt::Key_F, Qt::ControlModifier); }
    void type(const char *text)
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(handle(), *c);
    }
    void filterBy(const char *text)
    {
        pressCtrlF();
        ASSERT_EQ(QApplication::focusWidget(), field());
        type(text);
    }

    QTemporaryDir dir;
    std::unique_ptr<DocumentWindow> window;
};

TEST_F(FilterHandsTest, CtrlFFromAFormFieldThenTypingFiltersTheSidebarAndTheGrid)
{
    EXPECT_EQ(field()->placeholderText(), QStringLiteral("Filter Apps"));
    EXPECT_EQ(field()->accessibleName(), QStringLiteral("Filter Apps"));
    EXPECT_TRUE(field()->isClearButtonEnabled());
    QLineEdit *sourceName = nameField(*window);
    click(sourceName, sourceName->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), sourceName);

    filterBy("orsted");
    EXPECT_EQ(shownRows(), (QStringList{"Hands", "Ørsted"}));
    EXPECT_EQ(grid()->footerLabel()->text(), QStringLiteral("1 of 4 apps shown."));

    // Ctrl+F again selects what was typed, so typing replaces it.
    pressCtrlF();
    type("CAFE");
    EXPECT_EQ(field()->text(), QStringLiteral("CAFE"));
    EXPECT_EQ(shownRows(), (QStringList{"Hands", "Café"}));
    EXPECT_EQ(grid()->collectionView()->model()->rowCount(), 2);

    // A click on the one tile shown opens that app, the second of the source.
    showGrid();
    click(grid()->collectionView()->viewport(), tileRect(1).center() + QPoint(0, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->store().selection().isApp(); }));
    EXPECT_EQ(window->store().selectedApp()->name, "Café");
    EXPECT_EQ(selectedRow(), 1);

    // The bundle ID and the developer are searched too.
    pressCtrlF();
    type("example.tid");
    EXPECT_EQ(shownRows(), (QStringList{"Hands", "Tides"}));
    window->store().update([](Source &source) { source.apps[3].developerName = "Bêta Studio"; });
    pressCtrlF();
    type("beta stu");
    EXPECT_EQ(shownRows(), (QStringList{"Hands", "Beta"}));
    // A click on a filtered row selects the app it shows.
    click(list()->viewport(), rowRect(1).center());
    ASSERT_NE(window->store().selectedApp(), nullptr);
    EXPECT_EQ(window->store().selectedApp()->name, "Beta");
}

TEST_F(FilterHandsTest, TheSelectedAppStaysSelectedWhileHiddenAndEscapeBringsItBack)
{
    click(list()->viewport(), rowRect(4).center());
    ASSERT_NE(window->store().selectedApp(), nullptr);
    ASSERT_EQ(window->store().selectedApp()->name, "Beta");

    filterBy("tides");
    EXPECT_EQ(shownRows(), (QStringList{"Hands", "Tides"}));
    // Beta is hidden, still selected, its form still there; no row pretends
    // to be it.
    ASSERT_NE(window->store().selectedApp(), nullptr);
    EXPECT_EQ(window->store().selectedApp()->name, "Beta");
    EXPECT_EQ(nameField(*window)->text(), QStringLiteral("Beta"));
    EXPECT_EQ(selectedRow(), -1);

    QTest::keyClick(handle(), Qt::Key_Escape);
    EXPECT_TRUE(field()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), list());
    EXPECT_EQ(shownRows(), (QStringList{"Hands", "Ørsted", "Café", "Tides", "Beta"}));
    EXPECT_EQ(selectedRow(), 4);
    EXPECT_EQ(window->store().selectedApp()->name, "Beta");
    // The keys work on the list from here.
    QTest::keyClick(handle(), Qt::Key_Up);
    EXPECT_EQ(window->store().selectedApp()->name, "Tides");
}

TEST_F(FilterHandsTest, DragsDoNotReorderWhileFiltered)
{
    // Every app has an "e": all are shown, yet the list is filtered.
    filterBy("e");
    ASSERT_EQ(shownRows().size(), 5);
    SourceStore &store = window->store();
    const std::vector<std::string> order{"Ørsted", "Café", "Tides", "Beta"};

    const QRect tides = rowRect(3);
    dragWithMouse(list()->viewport(), rowRect(1).center(), QPoint(tides.center().x(), tides.bottom() - 1));
    EXPECT_EQ(appNames(store), order);
    EXPECT_FALSE(store.isDirty());
    // The press chose Ørsted; moving on with the button down chose nothing else.
    ASSERT_NE(store.selectedApp(), nullptr);
    EXPECT_EQ(store.selectedApp()->name, "Ørsted");

    store.setSelection(Selection::source());
    showGrid();
    EXPECT_EQ(grid()->footerLabel()->text(), QStringLiteral("4 of 4 apps shown."));
    dragWithMouse(grid()->collectionView()->viewport(), tileRect(1).center() + QPoint(0, 10),
                  QPoint(tileRect(3).left() + 6, tileRect(3).center().y()));
    QTest::qWait(50);
    EXPECT_EQ(appNames(store), order);
    EXPECT_FALSE(store.isDirty());

    // Without the filter, the same drag in the sidebar moves the app.
    QTest::keyClick(field(), Qt::Key_Escape);
    EXPECT_EQ(grid()->footerLabel()->text(), QStringLiteral("4 apps in this source."));
    dragWithMouse(list()->viewport(), rowRect(1).center(), QPoint(tides.center().x(), tides.bottom() - 1));
    EXPECT_EQ(appNames(store), (std::vector<std::string>{"Café", "Tides", "Ørsted", "Beta"}));
}

} // namespace

/*
 * Drives the guided tour through a real test window and checks its steps, the position of its
 * floating panels and its clean-up. The fixture builds a store, a window that edits it and, on
 * demand, a controller over both; tests click the card's buttons or change the store and window,
 * then compare the panels with the anchors' current screen positions. Some effects come at once
 * and others on a later turn of the event loop, so the tests differ in whether they wait. Two
 * tests at the end cover scrolling an element into view and finding a view by name, without the
 * fixture.
 */
#include "AnchorGeometry.h"
#include "GuideTestSupport.h"
#include "GuidedTourController.h"
#include "SourceStore.h"
#include "TourAnchorID.h"
#include "TourCardView.h"
#include "TourTestWindow.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace vantor;

namespace {

// The members are held by pointer so that a test can destroy or replace the window, store or
// controller in the middle of a tour.
class GuidedTour : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = std::make_unique<SourceStore>();
        window = std::make_unique<TourTestWindow>(store.get());
        window->move(20, 20);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        // The tour goes first because it was given plain pointers to the other two, then the
        // window, which was built on the store. The check afterwards applies to each test in the
        // fixture: no tour may leave a panel behind.
        tour.reset();
        window.reset();
        store.reset();
        EXPECT_TRUE(floatingPanels().empty());
    }

    // May be called again within a test. The new controller is constructed before the old one is
    // destroyed, and finishes keeps its count, so a test that needs a fresh count resets it first.
    void startTour()
    {
        tour = std::make_unique<GuidedTourController>(window.get(), store.get(), window->anchorProvider());
        QObject::connect(tour.get(), &GuidedTourController::finished, [this] { ++finishes; });
        tour->start();
    }

    // Empty once the tour has ended, as there is no card then.
    QString title() const { return tour->card() ? tour->card()->titleLabel()->text() : QString(); }
    // A click, and the turn of the event loop that follows it.
    void clickNext()
    {
        // Needs a running tour, since the card is null after the end.
        QTest::mouseClick(tour->card()->nextButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Only moves forward, so the wanted step has to be the current one or lie ahead. The limit of
    // 16 clicks covers the longest tour, which has 15 steps. A failed ASSERT returns from this
    // helper only, and the calling test goes on.
    void nextUntil(const QString &stepTitle)
    {
        for (int i = 0; i < 16 && title() != stepTitle; ++i) clickNext();
        ASSERT_EQ(title(), stepTitle);
    }
    QWidget *panel() const { return tour->tooltipPanel(); }
    QRect panelRect() const { return panel()->geometry(); }
    std::vector<QWidget *> visibleOutlines() const
    {
        std::vector<QWidget *> shown;
        // The controller keeps panels it does not need at the moment, so hidden ones are left out.
        for (const auto &outline : tour->highlightPanels())
            if (outline && outline->isVisible()) shown.push_back(outline);
        return shown;
    }

    // The card stands where the placement rule puts it beside the step's anchor.
    void expectCardBesideAnchor()
    {
        // Needs a running tour: after the end index() is -1 and no step can be read.
        const TourStep &step = tour->steps()[tour->index()];
        QWidget *anchor = window->anchor(step.anchorID.toLatin1().constData());
        ASSERT_NE(anchor, nullptr) << step.anchorID.toStdString();
        // The expected spot comes from the controller's own placement rule, fed with the anchor's
        // present position. This shows that the card is up to date with its anchor, not that the
        // rule itself is right.
        const CardPlacement expected = GuidedTourController::computePlacement(
            step.placement, vantor::globalRect(anchor), panel()->size(), visibleFrame(window.get()));
        EXPECT_EQ(panel()->pos(), expected.origin.toPoint()) << step.title.toStdString();
        EXPECT_EQ(tour->card()->arrowEdge(), expected.arrowEdge);
        // The panel's size went into the expected position, so it is checked separately against
        // what the card asks for.
        EXPECT_EQ(panel()->size(), tour->card()->fittingSize());
    }

    void expectCentredWithoutPointer()
    {
        EXPECT_EQ(tour->card()->arrowEdge(), std::nullopt);
        // The tolerance is for rounding to whole pixels: a card off by one pixel both across and
        // down has a distance of 2 and still passes.
        EXPECT_LE((QRectF(panelRect()).center() - QRectF(window->frameGeometry()).center()).manhattanLength(), 2);
        EXPECT_TRUE(visibleOutlines().empty());
    }

    std::unique_ptr<SourceStore> store;
    std::unique_ptr<TourTestWindow> window;
    std::unique_ptr<GuidedTourController> tour;
    int finishes = 0;
};

TEST_F(GuidedTour, RunsThroughEveryStepOfTheTypeAndFinishesOnce)
{
    struct Case {
        AppMode mode;
        QStringList titles;
    };
    // These eight steps open both tours; four more make 12 for Wend and seven more make 15 for
    // Tesk.
    const QStringList common{"Choose your source type", "Name your source", "Add an icon, header & website",
                             "Set a tint color", "Add your first app", "App name & bundle ID",
                             "Developer & description", "App icon"};
    const Case cases[] = {
        {AppMode::Wend, QStringList(common) << "Add a version" << "Declare permissions" << "Validate your source"
                                            << "Save & publish"},
        {AppMode::Tesk, QStringList(common) << "Marketplace ID" << "Add a version" << "Declare permissions"
                                            << "Register your Developer ID" << "Federate your source"
                                            << "Validate your source" << "Save & publish"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(vantor::title(c.mode));
        // The previous round left an app in the store and selected it. Both are undone so that
        // each round starts from the source form and has to add its first app again.
        store->update([](Source &source) { source.apps.clear(); });
        store->setSelection(Selection::source());
        store->setMode(c.mode);
        QCoreApplication::processEvents(); // the new editor settles
        finishes = 0;
        startTour();
        QStringList seen;
        // The limit lies above the 15 steps of the longer tour, so a tour that never finishes
        // fails the comparison of titles instead of hanging.
        while (finishes == 0 && seen.size() < 20) {
            QCoreApplication::processEvents();
            seen << title();
            const int count = int(c.titles.size());
            // The current title is already in the list, so its size is the step's number counted
            // from one: on the third Wend step the card reads "Step 3 of 12".
            EXPECT_EQ(tour->card()->counterLabel()->text(), QString("Step %1 of %2").arg(seen.size()).arg(count));
            EXPECT_EQ(tour->card()->nextButton()->text(), seen.size() == count ? QStringLiteral("Finish") : QStringLiteral("Next Step"));
            expectCardBesideAnchor();
            clickNext();
        }
        EXPECT_EQ(seen, c.titles);
        EXPECT_EQ(finishes, 1);
        EXPECT_EQ(tour->index(), -1);
        EXPECT_TRUE(floatingPanels().empty());
    }
}

TEST_F(GuidedTour, FirstAppStepAddsAnAppOrSelectsTheFirst)
{
    store->setMode(AppMode::Wend);
    startTour();
    nextUntil("Add your first app");
    clickNext();
    // Leaving the step with Next is what adds the app, and the new app becomes the selection that
    // the following app steps edit.
    ASSERT_EQ(store->source().apps.size(), 1u);
    EXPECT_EQ(store->source().apps[0].name, "New App");
    EXPECT_EQ(store->selection(), Selection::app(store->source().apps[0].id));
    EXPECT_EQ(title(), "App name & bundle ID");
    QCoreApplication::processEvents();
    expectCardBesideAnchor();

    // Back on a source step, the source form returns; with apps but none
    // selected, the next app step selects the first app.
    store->update([](Source &source) { source.apps.push_back(StoreApp::makeNew()); });
    tour->stop();
    startTour();
    nextUntil("Set a tint color");
    EXPECT_TRUE(store->selection().isSource());
    EXPECT_NE(window->anchor(TourAnchorID::sourceTint), nullptr);
    nextUntil("App name & bundle ID");
    // One app came from the first run and one was pushed above. Passing "Add your first app" again
    // adds no third, because the list is not empty.
    EXPECT_EQ(store->source().apps.size(), 2u);
    EXPECT_EQ(store->selection(), Selection::app(store->source().apps[0].id));
}

TEST_F(GuidedTour, OutlinesTheExtraAnchorsAndKeepsSparePanelsHidden)
{
    startTour();
    nextUntil("Name your source");
    const auto outlines = visibleOutlines();
    ASSERT_EQ(outlines.size(), 3u);
    const char *ids[] = {TourAnchorID::sourceName, TourAnchorID::sourceSubtitle, TourAnchorID::sourceDescription};
    for (int i = 0; i < 3; ++i) {
        // The outline stands 4 pixels outside its anchor on each side: an anchor of 100 by 30 at
        // (50, 60) gets an outline of 108 by 38 at (46, 56).
        EXPECT_EQ(outlines[i]->geometry(), screenRect(window->anchor(ids[i])).adjusted(-4, -4, 4, 4)) << ids[i];
        // Clicks must pass through the outline to the field it surrounds.
        EXPECT_TRUE(outlines[i]->windowFlags().testFlag(Qt::WindowTransparentForInput));
    }
    nextUntil("Set a tint color");
    // Three panels remain from the earlier step, but this one has a single anchor, so two of them
    // stay hidden.
    EXPECT_EQ(tour->highlightPanels().size(), 3u);
    ASSERT_EQ(visibleOutlines().size(), 1u);
    EXPECT_EQ(visibleOutlines()[0]->geometry(),
              screenRect(window->anchor(TourAnchorID::sourceTint)).adjusted(-4, -4, 4, 4));
}

TEST_F(GuidedTour, PanelsFloatOverTheWindowWithoutTakingTheFocus)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto *nameField = qobject_cast<QLineEdit *>(window->anchor(TourAnchorID::sourceName));
    nameField->setFocus();
    nameField->clear();
    QTest::keyClicks(nameField, "Pilot Apps");
    startTour();
    clickNext();
    clickNext();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), nameField);
    EXPECT_EQ(QApplication::activeWindow(), window.get());
    // The full text also shows that the field's contents were not selected on the way, since
    // typing would then have replaced them.
    QTest::keyClicks(nameField, " EU");
    EXPECT_EQ(nameField->text(), "Pilot Apps EU");

    for (QWidget *p : floatingPanels()) {
        EXPECT_TRUE(p->windowFlags().testFlag(Qt::Tool));
        EXPECT_TRUE(p->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        EXPECT_TRUE(p->testAttribute(Qt::WA_ShowWithoutActivating));
        EXPECT_TRUE(p->testAttribute(Qt::WA_TranslucentBackground));
        // The native window has to exist before its transient parent can be read. That parent is
        // what ties the panel to the tour's window for the window system.
        ASSERT_NE(p->windowHandle(), nullptr);
        EXPECT_EQ(p->windowHandle()->transientParent(), window->windowHandle());
    }
}

TEST_F(GuidedTour, FollowsTheAnchorWhenTheWindowMovesResizesOrTheFormScrolls)
{
    store->setMode(AppMode::Wend);
    startTour();
    nextUntil("Add your first app");
    QWidget *apps = window->anchor(TourAnchorID::sourceApps);
    // Works everything out anew from the anchor's position at the time of the call, so the same
    // check serves after each move, resize and scroll.
    const auto besideAnchor = [&] {
        const CardPlacement expected = GuidedTourController::computePlacement(
            TourPlacement::rightOf, vantor::globalRect(apps), panel()->size(), visibleFrame(window.get()));
        return panel()->pos() == expected.origin.toPoint() && visibleOutlines().size() == 1
               && visibleOutlines()[0]->geometry() == screenRect(apps).adjusted(-4, -4, 4, 4);
    };
    ASSERT_TRUE(besideAnchor());

    QPoint before = panel()->pos();
    window->move(window->pos() + QPoint(30, 20));
    // The window system may report the move later, so the card is given time to follow.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel()->pos() == before + QPoint(30, 20); }));
    EXPECT_TRUE(besideAnchor());

    // A shorter window scrolls the form; the anchor is scrolled back into view.
    QScrollBar *bar = window->scrollArea()->verticalScrollBar();
    window->resize(window->width(), 260);
    // More than 40 pixels of scroll range shows that the form no longer fits the shorter window,
    // which the steps below rely on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 40; }));
    QTest::qWait(20);
    const QRect viewport = screenRect(window->scrollArea()->viewport());
    EXPECT_TRUE(viewport.contains(screenRect(apps))) << bar->value();
    EXPECT_TRUE(besideAnchor());

    // Scrolling by hand moves the card and the outline with the anchor, and
    // never lets the anchor leave the view.
    before = panel()->pos();
    // Without 10 pixels left to scroll, the bar would stop short and the card could not move by
    // the full 10 expected below.
    ASSERT_LE(bar->value() + 10, bar->maximum());
    bar->setValue(bar->value() + 10);
    // Checked without running the event loop: the card has to follow within the setValue() call.
    // Scrolling down by 10 moves the contents, and so the card, up by 10.
    EXPECT_EQ(panel()->pos(), before - QPoint(0, 10));
    EXPECT_TRUE(besideAnchor());
    // The bar need not stay at 0; what counts is that the anchor is inside the viewport when the
    // call returns.
    bar->setValue(0);
    EXPECT_TRUE(viewport.contains(screenRect(apps)));
    EXPECT_TRUE(besideAnchor());
}

TEST_F(GuidedTour, FollowsTheScrollingOfAnEditorThatReplacedTheOldOne)
{
    store->setMode(AppMode::Tesk);
    startTour();
    nextUntil("Developer & description");
    window->resize(window->width(), 260);
    store->setMode(AppMode::Wend); // a new editor with a scroll area of its own
    // Read after the mode change, so that this is the scroll bar of the new editor.
    QScrollBar *bar = window->scrollArea()->verticalScrollBar();
    // Scrolling is followed only through the viewport being observed, so the test waits until the
    // controller has switched to the new one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 40 && tour->observedClipView() == window->scrollArea()->viewport(); }));
    const QRect outline = visibleOutlines().at(0)->geometry();
    bar->setValue(bar->value() + 5);
    EXPECT_EQ(visibleOutlines().at(0)->geometry(), outline.translated(0, -5));
}

TEST_F(GuidedTour, RepositionsAfterTheStoresNotifications)
{
    startTour();
    nextUntil("Set a tint color");
    QWidget *tint = window->anchor(TourAnchorID::sourceTint);
    const QRect outline = visibleOutlines().at(0)->geometry();
    ASSERT_EQ(outline, screenRect(tint).adjusted(-4, -4, 4, 4));
    // Moves the field down without telling the store; the update that follows is the change the
    // tour is notified of.
    window->form()->layout()->setContentsMargins(16, 56, 16, 16);
    store->update([](Source &source) { source.name = "Moved"; });
    EXPECT_EQ(visibleOutlines().at(0)->geometry(), outline); // on the next turn, once the views have changed
    EXPECT_TRUE(QTest::qWaitFor([&] { return visibleOutlines().at(0)->geometry() != outline; }));
    EXPECT_EQ(visibleOutlines().at(0)->geometry(), screenRect(tint).adjusted(-4, -4, 4, 4));
    expectCardBesideAnchor();
    EXPECT_EQ(title(), "Set a tint color");
}

TEST_F(GuidedTour, AStepThatStopsApplyingStaysUntilTheNextAdvance)
{
    store->setMode(AppMode::Tesk);
    startTour();
    nextUntil("Marketplace ID");
    expectCardBesideAnchor();
    store->setMode(AppMode::Wend); // the rebuilt form has no Marketplace ID field
    QTest::qWait(10);
    EXPECT_EQ(title(), "Marketplace ID");
    // With its anchor gone, the step falls back to a centred card without a pointer or outlines.
    expectCentredWithoutPointer();

    clickNext();
    EXPECT_EQ(title(), "Add a version");
    // The index counts from zero and includes the skipped Marketplace ID step, so it is 9 after
    // eight common steps and that one. The counter takes only the steps that apply and counts from
    // one: eight and this one make 9 of 12.
    EXPECT_EQ(tour->index(), 9); // the .ipa step of Wend sources
    EXPECT_EQ(tour->card()->counterLabel()->text(), "Step 9 of 12");
}

TEST_F(GuidedTour, ExitEndsWithoutLeavingTheStep)
{
    startTour();
    nextUntil("Add your first app");
    // This step suits the test because its advance action leaves a trace: with Next there would be
    // an app in the store.
    QTest::mouseClick(tour->card()->exitButton(), Qt::LeftButton);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(store->source().apps.empty()); // the step's advance action did not run
    EXPECT_EQ(tour->card(), nullptr);
    EXPECT_TRUE(floatingPanels().empty());
}

TEST_F(GuidedTour, WithoutAnchorsTheCardIsCentredOnTheWindow)
{
    tour = std::make_unique<GuidedTourController>(window.get(), store.get(),
                                                  [](const QString &) -> QWidget * { return nullptr; });
    QObject::connect(tour.get(), &GuidedTourController::finished, [this] { ++finishes; });
    tour->start();
    expectCentredWithoutPointer();
    clickNext();
    EXPECT_EQ(title(), "Name your source");
    expectCentredWithoutPointer();
    // An anchor in another window counts as missing too.
    QWidget elsewhere;
    // Shown, so that the only thing to rule this anchor out is that it lies outside the tour's
    // window.
    elsewhere.show();
    tour = std::make_unique<GuidedTourController>(window.get(), store.get(),
                                                  [&elsewhere](const QString &) { return &elsewhere; });
    tour->start();
    expectCentredWithoutPointer();
}

TEST_F(GuidedTour, OwnerMayDropTheControllerWhenItFinishes)
{
    startTour();
    // Slots run in the order they were connected, so the count goes up before the controller is
    // destroyed. That happens inside its own signal, so the controller must not touch its members
    // after emitting it.
    QObject::connect(tour.get(), &GuidedTourController::finished, [this] { tour.reset(); }); // after the counting one
    QTest::mouseClick(tour->card()->exitButton(), Qt::LeftButton);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(tour, nullptr);
    EXPECT_TRUE(floatingPanels().empty());
}

TEST_F(GuidedTour, OutlivingTheWindowOrTheStoreIsHarmless)
{
    startTour();
    nextUntil("Name your source");
    window.reset();
    // Both a direct call and a store notification must cope with the missing window; the short
    // wait lets a queued reposition run as well.
    tour->reposition();
    store->update([](Source &source) { source.name = "x"; });
    QTest::qWait(5);
    tour->stop();
    // However the tour came to its end here, it may announce it just once.
    EXPECT_EQ(finishes, 1);

    // Destroying a running tour removes its panels.
    window = std::make_unique<TourTestWindow>(store.get());
    window->show();
    startTour();
    nextUntil("Name your source");
    EXPECT_FALSE(floatingPanels().empty());
    tour.reset();
    EXPECT_TRUE(floatingPanels().empty());

    // Without a store there is no step to show: the tour ends at once.
    store.reset();
    tour = std::make_unique<GuidedTourController>(window.get(), nullptr, window->anchorProvider());
    // The tour stopped above has already been counted, so the count starts over for the controller
    // without a store.
    finishes = 0;
    QObject::connect(tour.get(), &GuidedTourController::finished, [this] { ++finishes; });
    tour->start();
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(floatingPanels().empty());
}

TEST(ScrollIntoView, ShowsTheWholeElementNotJustItsTextCursor)
{
    QScrollArea area;
    area.resize(300, 200);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *top = new QPlainTextEdit;
    auto *text = new QPlainTextEdit;
    for (QWidget *w : {static_cast<QWidget *>(top), static_cast<QWidget *>(new QWidget), static_cast<QWidget *>(text)})
        w->setFixedHeight(120);
    column->addWidget(top);
    column->addWidget(new QPlainTextEdit);
    column->addWidget(text);
    area.setWidget(content);
    area.setWidgetResizable(true);
    area.show();
    QCoreApplication::processEvents();
    // True only if the whole rectangle lies in the viewport; a partly visible widget does not
    // count.
    const auto shown = [&](QWidget *w) {
        return QRect(QPoint(0, 0), area.viewport()->size())
            .contains(QRect(w->mapTo(area.viewport(), QPoint(0, 0)), w->size()));
    };
    // Makes sure there is something to scroll: the boxes together are taller than the 200 pixel
    // area, so the last one starts out of view.
    ASSERT_FALSE(shown(text));
    scrollIntoView(text);
    EXPECT_TRUE(shown(text));
    const int bottom = area.verticalScrollBar()->value();
    scrollIntoView(text); // already shown: stays
    EXPECT_EQ(area.verticalScrollBar()->value(), bottom);
    scrollIntoView(top);
    EXPECT_TRUE(shown(top));
    // Scrolling up stops as soon as the widget's top edge meets the top of the viewport. Its y()
    // includes the layout's margin, so going on to 0 would be too far.
    EXPECT_EQ(area.verticalScrollBar()->value(), top->y()); // no further than needed
}

TEST(FindView, SearchesDepthFirstInPreOrderOverChildrenInTheirOrder)
{
    QWidget root;
    auto *first = new QWidget(&root);
    // Two levels below the first child, so a search by levels would find the second child before
    // it, while a depth-first one reaches this widget first.
    auto *deep = new QWidget(new QWidget(first));
    auto *second = new QWidget(&root);
    deep->setObjectName("tour.x");
    second->setObjectName("tour.x");
    EXPECT_EQ(GuidedTourController::findView(&root, "tour.x"), deep);
    second->stackUnder(first); // changes the order of the children
    EXPECT_EQ(GuidedTourController::findView(&root, "tour.x"), second);
    // The root is tested before its children, so it wins over both matches below it.
    root.setObjectName("tour.x");
    EXPECT_EQ(GuidedTourController::findView(&root, "tour.x"), &root);
    EXPECT_EQ(GuidedTourController::findView(&root, "tour.none"), nullptr);
    EXPECT_EQ(GuidedTourController::findView(nullptr, "tour.x"), nullptr);

    // Floating panels parented to a window are not among its views.
    QWidget window;
    // The window is the parent and deletes the panel with itself.
    auto *panel = GuidedTourController::makeTourPanel(&window);
    panel->setObjectName("tour.y");
    // The panel is a child object of the window but a window of its own, so the search has to pass
    // over it in spite of the matching name.
    EXPECT_EQ(GuidedTourController::findView(&window, "tour.y"), nullptr);
}

} // namespace

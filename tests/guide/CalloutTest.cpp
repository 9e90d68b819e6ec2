/*
 * Shows help callouts beside elements of a test window and checks where they stand, what they
 * follow and when they close. Field help takes its texts and placement from the matching tour
 * step, while showMessage takes a ready title and body. The expected position is worked out with
 * the tour's own placement function, so callouts and tour cards must agree. A dismissal count,
 * kept by the fixture, tells a reported close from a silent one, and teardown checks that no
 * floating panel stays behind.
 */
#include "AnchorGeometry.h"
#include "CalloutTooltipController.h"
#include "FieldHelpTable.h"
#include "GuideTestSupport.h"
#include "GuidedTourController.h"
#include "SourceStore.h"
#include "TourAnchorID.h"
#include "TourCardView.h"
#include "TourTestWindow.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vantor;

namespace {

class Callout : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = std::make_unique<SourceStore>();
        store->update([](Source &source) {
            source.apps = {StoreApp::makeNew(), StoreApp::makeNew()};
        });
        store->setSelection(Selection::app(store->source().apps[0].id));
        window = std::make_unique<TourTestWindow>(store.get());
        window->move(20, 20);
        window->show();
        // Positions on screen are reliable only once the window system shows the window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        // Taken down in reverse order of creation: the callout works on the window, and the window
        // on the store. Only then can a panel that is still there count as left over.
        callout.reset();
        window.reset();
        store.reset();
        EXPECT_TRUE(floatingPanels().empty());
    }

    // Field help as the document window gives it: the texts of the step that
    // covers the element, placed as that step is.
    void showHelpFor(const char *anchorID)
    {
        const TourStep step = fieldHelpTable(GuidedTourController::makeSteps(store.get())).value(QLatin1String(anchorID));
        // An element without help gives a step with no title.
        ASSERT_FALSE(step.title.isEmpty()) << anchorID;
        anchor = window->anchor(anchorID);
        // Replaces any callout from an earlier call, which destroys it.
        callout = std::make_unique<CalloutTooltipController>(window.get(), anchor, step.placement);
        // Connected before the callout is shown. The count is not reset here, so it runs on when a
        // test shows help several times.
        QObject::connect(callout.get(), &CalloutTooltipController::dismissed, [this] { ++dismissals; });
        callout->showHelp(step.title, step.instruction, step.why, step.inApp);
    }

    bool besideAnchor() const
    {
        // A closed panel or a deleted element counts as not beside, so a test can poll this while
        // things are changing.
        if (!callout->panel() || !anchor) return false;
        // The placement is fixed to the right side, so this fits only callouts that were asked to
        // stand there.
        const CardPlacement expected = GuidedTourController::computePlacement(
            TourPlacement::rightOf, vantor::globalRect(anchor), callout->panel()->size(),
            visibleFrame(window.get()));
        return callout->panel()->pos() == expected.origin.toPoint();
    }

    std::unique_ptr<SourceStore> store;
    std::unique_ptr<TourTestWindow> window;
    std::unique_ptr<CalloutTooltipController> callout;
    // Guarded, because one test deletes the element; the pointer then turns null instead of
    // dangling.
    QPointer<QWidget> anchor;
    int dismissals = 0;
};

TEST_F(Callout, HelpForTheBundleFieldStandsToItsRight)
{
    auto *field = qobject_cast<QLineEdit *>(window->anchor(TourAnchorID::appBundle));
    window->activateWindow();
    // Focus and typed keys reach the field only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    field->setFocus();
    // Half of the text goes in before the callout appears and half after it.
    QTest::keyClicks(field, "com.exa");

    showHelpFor(TourAnchorID::appBundle);
    TourCardView *card = callout->card();
    EXPECT_EQ(card->titleLabel()->text(), "App name & bundle ID");
    EXPECT_FALSE(card->footer()->isVisible());
    EXPECT_TRUE(card->closeButton()->isVisible());
    // The card stands to the right of the field, so its arrow points back from the left edge.
    EXPECT_EQ(card->arrowEdge(), TourArrowEdge::left);
    EXPECT_TRUE(besideAnchor());
    // QRect::right() is the last pixel inside, so + 1 gives the first one beyond it, and the panel
    // starts 14 pixels further on.
    EXPECT_EQ(callout->panel()->x(), screenRect(field).right() + 1 + 14);
    EXPECT_EQ(callout->panel()->size(), card->fittingSize());
    EXPECT_EQ(callout->observedClipView(), window->scrollArea()->viewport());

    // The field being edited keeps the focus and the typing.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), field);
    QTest::keyClicks(field, "mple");
    EXPECT_EQ(field->text(), "com.example");
    EXPECT_EQ(dismissals, 0);
}

TEST_F(Callout, ClosesOnSelectionTypeAndLoadNotificationsOfAnyDocumentButNotOnEdits)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("source.json");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(R"({"name": "Loaded", "identifier": "org.example.loaded", "apps": []})");
    }
    // A document with no window here; its notifications must close the callout as well.
    SourceStore other;
    struct Case {
        const char *what;
        std::function<void()> act;
        bool dismisses;
    };
    const Case cases[] = {
        {"an edit of the source", [&] { store->update([](Source &s) { s.name = "Edited"; }); }, false},
        {"an edit of the app", [&] { store->updateSelectedApp([](StoreApp &a) { a.name = "Renamed"; }); }, false},
        {"another app selected", [&] { store->setSelection(Selection::app(store->source().apps[1].id)); }, true},
        {"the source type switched", [&] { store->setMode(AppMode::Wend); }, true},
        {"a file loaded", [&] { ASSERT_TRUE(store->load(QUrl::fromLocalFile(file)).ok()); }, true},
        {"another document's selection", [&] { other.setSelection(Selection::app(QUuid::createUuid())); }, true},
    };
    // Every case starts from the same state. The mode is put back after the switch, and the apps
    // are refilled after the load, whose file has none. All of this comes before the callout is
    // shown, so the resets cannot dismiss it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        store->setMode(AppMode::Tesk);
        if (store->source().apps.empty())
            store->update([](Source &source) { source.apps = {StoreApp::makeNew(), StoreApp::makeNew()}; });
        store->setSelection(Selection::app(store->source().apps[0].id));
        other.setSelection(Selection::source());
        dismissals = 0;
        showHelpFor(TourAnchorID::appName);
        c.act();
        EXPECT_EQ(dismissals, c.dismisses ? 1 : 0);
        EXPECT_EQ(callout->panel() == nullptr, c.dismisses);
        callout.reset();
        EXPECT_TRUE(floatingPanels().empty());
    }
}

TEST_F(Callout, FollowsItsElementWhenTheFormScrollsOrTheWindowMoves)
{
    // Too low for the whole form, so that there is something to scroll.
    window->resize(window->width(), 260);
    QScrollBar *bar = window->scrollArea()->verticalScrollBar();
    // The range changes only when the layout has run; more than 40 leaves room for the step of 10
    // below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 40; }));
    store->setMode(AppMode::Tesk);
    // A short card, so that the screen's edges do not hold it back.
    anchor = window->anchor(TourAnchorID::appVersions); // low in the form: scrolled into view
    callout = std::make_unique<CalloutTooltipController>(window.get(), anchor, TourPlacement::rightOf);
    QObject::connect(callout.get(), &CalloutTooltipController::dismissed, [this] { ++dismissals; });
    callout->showMessage("Versions", "<p>Short.</p>");
    const QRect viewport = screenRect(window->scrollArea()->viewport());
    EXPECT_TRUE(viewport.contains(screenRect(anchor)));
    EXPECT_TRUE(besideAnchor());

    const QPoint before = callout->panel()->pos();
    // A value above the maximum would be clamped, and the form would then move by less than 10.
    ASSERT_LE(bar->value() + 10, bar->maximum());
    bar->setValue(bar->value() + 10);
    // Scrolling down by 10 moves the content up by 10, and the card goes along at once, without
    // waiting for events.
    EXPECT_EQ(callout->panel()->pos(), before - QPoint(0, 10));
    // The top of the form would put this low element out of view, so the callout has to bring it
    // back.
    bar->setValue(0);
    EXPECT_TRUE(viewport.contains(screenRect(anchor)));
    EXPECT_TRUE(besideAnchor());

    window->move(window->pos() + QPoint(25, 15));
    // A window move is reported by a later event, hence the wait. Only x is compared with the old
    // position, because the scrolling has changed y in between.
    EXPECT_TRUE(QTest::qWaitFor([&] { return besideAnchor() && callout->panel()->pos().x() == before.x() + 25; }));
    EXPECT_EQ(dismissals, 0);
}

TEST_F(Callout, ClosesWhenItsElementOrWindowGoes)
{
    showHelpFor(TourAnchorID::appIcon);
    anchor->hide();
    // Asks for a new position while the element is hidden: with nowhere to stand, the callout
    // closes.
    callout->reposition();
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(callout->panel(), nullptr);

    showHelpFor(TourAnchorID::appIcon);
    delete anchor.data();
    // The move makes the callout look for its element again, which by now is gone.
    window->move(window->pos() + QPoint(10, 0));
    // Two in all, counting the dismissal for the hidden element above.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dismissals == 2; }));

    showHelpFor(TourAnchorID::appDeveloper);
    window->close();
    // Closing the window dismisses at once, with no event loop in between.
    EXPECT_EQ(dismissals, 3);
    EXPECT_TRUE(floatingPanels().empty());
}

TEST_F(Callout, CloseButtonDismissesOnceAndTheOwnerMayDropTheController)
{
    showHelpFor(TourAnchorID::appName);
    QTest::mouseClick(callout->card()->closeButton(), Qt::LeftButton);
    EXPECT_EQ(dismissals, 1);
    EXPECT_TRUE(floatingPanels().empty());
    callout->dismiss(); // harmless: only the signal comes again
    EXPECT_EQ(dismissals, 2);

    showHelpFor(TourAnchorID::appName);
    // Slots run in the order they were connected, so the count goes up first; then the controller
    // is destroyed from inside its own signal, which it has to survive.
    QObject::connect(callout.get(), &CalloutTooltipController::dismissed, [this] { callout.reset(); }); // after the counting one
    QTest::mouseClick(callout->card()->closeButton(), Qt::LeftButton);
    EXPECT_EQ(callout, nullptr);
    EXPECT_TRUE(floatingPanels().empty());

    // Destroying a shown callout removes it without the signal.
    showHelpFor(TourAnchorID::appName);
    dismissals = 0;
    callout.reset();
    EXPECT_EQ(dismissals, 0);
    EXPECT_TRUE(floatingPanels().empty());
}

TEST_F(Callout, MessageShowsItsReadyBody)
{
    anchor = window->anchor(TourAnchorID::appName);
    callout = std::make_unique<CalloutTooltipController>(window.get(), anchor, TourPlacement::below);
    callout->showMessage("Paste the token", "<p>Open <b>App Store Connect</b>.</p>");
    // The markup goes to the label unchanged, neither escaped nor wrapped.
    EXPECT_EQ(callout->card()->bodyLabel()->text(), "<p>Open <b>App Store Connect</b>.</p>");
    EXPECT_EQ(callout->card()->arrowEdge(), TourArrowEdge::top);
    // As with the right side, bottom() is the last pixel inside, so the gap of 14 is counted from
    // the one after it.
    EXPECT_EQ(callout->panel()->y(), screenRect(anchor).bottom() + 1 + 14);
}

} // namespace

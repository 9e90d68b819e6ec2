/*
 * Exercises the tour card as a widget of its own, without a controller or an anchor. The card has
 * two forms, a tour step with counter and footer and a help callout with a close button, and the
 * tests switch one card between them to see that nothing of the former form stays behind. Further
 * tests cover the button signals, the escaping of texts, the room made for the pointer and the
 * reaction to a new palette.
 */
#include "TourCardView.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vantor;

namespace {

TEST(TourCard, StepFormShowsCounterAndButtonsAndCalloutFormTheCloseButton)
{
    TourCardView card;
    // isVisible() is false for children of a hidden window, so the card must be shown before its
    // parts can be told apart.
    card.show();
    card.configureForStep("Title", "Do this", "Because", "It shows", 3, 12, false);
    EXPECT_EQ(card.titleLabel()->text(), "Title");
    EXPECT_EQ(card.counterLabel()->text(), "Step 3 of 12");
    EXPECT_EQ(card.nextButton()->text(), "Next Step");
    EXPECT_EQ(card.exitButton()->text(), "Exit Guided Tour");
    EXPECT_TRUE(card.footer()->isVisible());
    EXPECT_FALSE(card.closeButton()->isVisible());

    card.configureForStep("Last", "a", "b", "c", 12, 12, true);
    EXPECT_EQ(card.nextButton()->text(), "Finish");
    EXPECT_EQ(card.nextButton()->accessibleName(), "Finish");

    // This overload takes finished HTML and passes it on unescaped; the one with three texts
    // builds the body itself.
    card.configureForCallout("Help", "<p>ready <b>text</b></p>");
    EXPECT_EQ(card.bodyLabel()->text(), "<p>ready <b>text</b></p>");
    EXPECT_FALSE(card.footer()->isVisible());
    EXPECT_TRUE(card.closeButton()->isVisible());
    EXPECT_EQ(card.closeButton()->accessibleName(), "Close");
    EXPECT_EQ(card.closeButton()->size(), QSize(18, 18));
}

TEST(TourCard, ButtonsEmitTheirSignalsWithoutTakingTheFocus)
{
    TourCardView card;
    card.configureForStep("T", "i", "w", "a", 1, 2, false);
    card.show();
    QSignalSpy exits(&card, &TourCardView::exitRequested);
    QSignalSpy nexts(&card, &TourCardView::nextRequested);
    QSignalSpy closes(&card, &TourCardView::closeRequested);
    QTest::mouseClick(card.exitButton(), Qt::LeftButton);
    QTest::mouseClick(card.nextButton(), Qt::LeftButton);
    // The close button belongs to the callout form, so the card changes form before that click.
    // The spies stay connected throughout, and counts of 1, 1, 1 also show that no click sent a
    // second signal.
    card.configureForCallout("T", "i", "w", "a");
    QTest::mouseClick(card.closeButton(), Qt::LeftButton);
    EXPECT_EQ(std::tuple(exits.count(), nexts.count(), closes.count()), std::tuple(1, 1, 1));
    // The buttons differ in type, and an initializer list needs one common type, hence the casts.
    for (QWidget *button : {static_cast<QWidget *>(card.exitButton()), static_cast<QWidget *>(card.nextButton()),
                            static_cast<QWidget *>(card.closeButton())})
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
}

TEST(TourCard, BodyHasTheHeadingsAndShowsEveryTextAsPlainText)
{
    const QString body = TourCardView::makeBody("Use <b>bold</b> & co\nsecond line", "why \"so\"", "in app",
                                                QPalette());
    EXPECT_TRUE(body.contains("Use &lt;b&gt;bold&lt;/b&gt; &amp; co"));
    EXPECT_FALSE(body.contains("<b>bold"));
    // Lines are paragraphs of their own; headings follow in order.
    EXPECT_LT(body.indexOf("co</p>"), body.indexOf("second line"));
    EXPECT_LT(body.indexOf(">Why</p>"), body.indexOf("why &quot;so&quot;"));
    EXPECT_LT(body.indexOf("why &quot;so&quot;"), body.indexOf(">In Nimbary</p>"));
    EXPECT_LT(body.indexOf(">In Nimbary</p>"), body.indexOf("in app"));
}

TEST(TourCard, PointerWidensTheInsetOnItsEdgeAndHeightFollowsTheText)
{
    TourCardView card;
    card.configureForStep("T", "short", "w", "a", 1, 2, false);
    EXPECT_EQ(card.layout()->contentsMargins(), QMargins(16, 16, 16, 16));
    // The height without a pointer is the base for the comparisons below.
    const int plain = card.fittingSize().height();
    EXPECT_EQ(card.fittingSize().width(), 340);

    struct Case {
        TourArrowEdge edge;
        QMargins margins;
    };
    for (const auto &[edge, margins] : {Case{TourArrowEdge::top, {16, 25, 16, 16}},
                                        Case{TourArrowEdge::bottom, {16, 16, 16, 25}},
                                        Case{TourArrowEdge::left, {25, 16, 16, 16}},
                                        Case{TourArrowEdge::right, {16, 16, 25, 16}}}) {
        // The pointer adds 9 to the inset on its own edge, 16 + 9 = 25. The card is not reset
        // between cases, so each call must also return the previous edge to 16.
        card.setArrow(edge, 42);
        EXPECT_EQ(card.layout()->contentsMargins(), margins);
        EXPECT_EQ(card.arrowEdge(), edge);
        EXPECT_EQ(card.arrowCenter(), 42);
    }
    card.setArrow(TourArrowEdge::top, 30);
    EXPECT_EQ(card.fittingSize().height(), plain + 9);
    // The pointer is removed first, so that the growth measured next comes from the wrapped text
    // alone and not from the 9 for the pointer.
    card.setArrow(std::nullopt, 0);
    card.configureForStep("T", QString("a long instruction that wraps ").repeated(12), "w", "a", 1, 2, false);
    EXPECT_GT(card.fittingSize().height(), plain + 40);
}

TEST(TourCard, PaletteChangeRecoloursTheBody)
{
    TourCardView card;
    card.configureForStep("T", "i", "w", "a", 1, 2, false);
    QPalette dark;
    dark.setColor(QPalette::Window, QColor("#202020"));
    dark.setColor(QPalette::WindowText, QColor("#f0f0f0"));
    // The body carries its colours inside its HTML, so a new palette reaches the text only if the
    // card builds the body again.
    card.setPalette(dark);
    EXPECT_TRUE(card.bodyLabel()->text().contains("#f0f0f0"));
}

} // namespace

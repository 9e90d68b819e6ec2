/*
 * Feeds a table of anchors, card sizes and screens to GuidedTourController::computePlacement and
 * compares the card's origin, pointer edge and pointer centre with fixed values. Each row of cases
 * becomes a test of its own through the PlacementRule fixture, so one failing row is reported by
 * name and does not hide the rest. The function gets all its input as arguments, so no window or
 * tour has to exist.
 */
#include "GuidedTourController.h"

#include <gtest/gtest.h>

using namespace vantor;

namespace {

struct PlacementCase {
    const char *name;
    TourPlacement placement;
    QRectF anchor;
    QSizeF card;
    QRectF screen;
    // The card sits 14 from the anchor and is centred on it along the other axis. In the row
    // "above", x is 450 - 170 = 280 and y is 300 - 120 - 14 = 166. arrowCenter counts from the
    // card's left or top end, here 450 - 280 = 170.
    CardPlacement expected;
};

const QRectF screen(0, 0, 1000, 800);
const QRectF offsetScreen(1000, 40, 800, 600); // a second screen, below a top panel

// Global coordinates grow downwards: "above" has the smaller y.
const PlacementCase cases[] = {
    {"above", TourPlacement::above, {400, 300, 100, 20}, {340, 120}, screen, {{280, 166}, TourArrowEdge::bottom, 170}},
    {"below", TourPlacement::below, {400, 300, 100, 20}, {340, 120}, screen, {{280, 334}, TourArrowEdge::top, 170}},
    {"leftOf", TourPlacement::leftOf, {500, 300, 100, 20}, {340, 120}, screen, {{146, 250}, TourArrowEdge::right, 60}},
    {"rightOf", TourPlacement::rightOf, {100, 300, 100, 20}, {340, 120}, screen, {{214, 250}, TourArrowEdge::left, 60}},
    // Near the right edge: pushed left to stay 8 inside; the pointer keeps its
    // edge and its centre is limited to 20 from either end of that edge.
    {"rightOf near the right edge", TourPlacement::rightOf, {800, 300, 100, 20}, {340, 120}, screen,
     {{652, 250}, TourArrowEdge::left, 60}},
    {"rightOf near the bottom", TourPlacement::rightOf, {100, 780, 100, 16}, {340, 120}, screen,
     {{214, 672}, TourArrowEdge::left, 100}},
    {"rightOf near the top", TourPlacement::rightOf, {100, 0, 100, 10}, {340, 120}, screen,
     {{214, 8}, TourArrowEdge::left, 20}},
    {"above near the top", TourPlacement::above, {400, 40, 100, 20}, {340, 120}, screen,
     {{280, 8}, TourArrowEdge::bottom, 170}},
    {"below near the bottom", TourPlacement::below, {400, 760, 100, 20}, {340, 120}, screen,
     {{280, 672}, TourArrowEdge::top, 170}},
    {"below near the left edge", TourPlacement::below, {0, 100, 40, 20}, {340, 120}, screen,
     {{8, 134}, TourArrowEdge::top, 20}},
    {"above near the right edge", TourPlacement::above, {960, 300, 40, 20}, {340, 120}, screen,
     {{652, 166}, TourArrowEdge::bottom, 320}},
    {"leftOf near the left edge", TourPlacement::leftOf, {20, 300, 100, 20}, {340, 120}, screen,
     {{8, 250}, TourArrowEdge::right, 60}},
    // Larger than the screen: the right edge and the top stay inside.
    {"taller than the screen", TourPlacement::rightOf, {100, 300, 100, 20}, {340, 900}, screen,
     {{214, 8}, TourArrowEdge::left, 302}},
    {"wider than the screen", TourPlacement::below, {400, 300, 100, 20}, {1200, 100}, screen,
     {{-208, 334}, TourArrowEdge::top, 658}},
    {"on an offset screen", TourPlacement::above, {1100, 60, 100, 20}, {340, 120}, offsetScreen,
     {{1008, 48}, TourArrowEdge::bottom, 142}},
    // No screen information: the clamping alone decides.
    {"without a screen", TourPlacement::rightOf, {100, 300, 100, 20}, {340, 120}, QRectF(),
     {{-348, 8}, TourArrowEdge::left, 100}},
};

class PlacementRule : public ::testing::TestWithParam<PlacementCase> {};

// The oversized rows fix the order of the two limits. The 1200 wide card ends at x = 1000 - 1200 -
// 8 = -208, so the right limit is applied after the left one. The 900 high card ends at y = 8, not
// -108, so the top limit is applied after the bottom one. An empty screen follows the same path: x
// = 0 - 340 - 8 = -348 and y = 8.
TEST_P(PlacementRule, PutsTheCardAndPointerWhereTheRuleSays)
{
    const PlacementCase &c = GetParam();
    const CardPlacement got = GuidedTourController::computePlacement(c.placement, c.anchor, c.card, c.screen);
    EXPECT_DOUBLE_EQ(got.origin.x(), c.expected.origin.x());
    EXPECT_DOUBLE_EQ(got.origin.y(), c.expected.origin.y());
    EXPECT_EQ(got.arrowEdge, c.expected.arrowEdge);
    EXPECT_DOUBLE_EQ(got.arrowCenter, c.expected.arrowCenter);
}

// GoogleTest accepts only letters, digits and underscores in a parameter name and needs the names
// to be unique, so two rows must still differ once their spaces have become underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PlacementRule, ::testing::ValuesIn(cases), [](const auto &info) {
    std::string name = info.param.name;
    for (char &ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

} // namespace

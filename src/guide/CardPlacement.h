#pragma once

#include "TourArrowEdge.h"

#include <QPointF>

namespace vantor {

// Where a card goes on screen and where its pointer sits: the card's top-left
// corner in global (top-down) coordinates, and the pointer's centre measured
// along its edge from the card's top or left.
struct CardPlacement {
    QPointF origin;
    TourArrowEdge arrowEdge = TourArrowEdge::top;
    double arrowCenter = 0;

    bool operator==(const CardPlacement &) const = default;
};

} // namespace vantor

#pragma once

#include "TourPlacement.h"

#include <QRectF>

class QScrollArea;
class QWidget;

namespace vantor {

class TourCardView;

// The nearest scroll area whose contents hold widget.
QScrollArea *enclosingScrollArea(QWidget *widget);
// Whether anchor is shown in window (not hidden, not removed from it).
bool isShownIn(QWidget *anchor, QWidget *window);
// Applies pending layouts now, so that a rebuilt form has its final geometry.
void layOutNow(QWidget *window);
// Scrolls the scroll area around anchor, if any, until anchor is fully visible.
void scrollIntoView(QWidget *anchor);
// The widget's rectangle in global coordinates.
QRectF globalRect(QWidget *widget);
// The available geometry of the window's screen, else of the primary screen,
// else an empty rectangle.
QRectF visibleFrame(QWidget *window);
// Resizes panel to the card's fitting size.
void fitPanelToCard(QWidget *panel, TourCardView *card);
// Puts panel and its card's pointer beside anchor, following the placement rule.
void placeBeside(QWidget *panel, TourCardView *card, TourPlacement placement, const QRectF &anchor,
                 const QRectF &visible);

} // namespace vantor

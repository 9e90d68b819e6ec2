#include "AnchorGeometry.h"

#include "GuidedTourController.h"
#include "TourCardView.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace vantor {

QScrollArea *enclosingScrollArea(QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(w); area && area->widget() && area->widget()->isAncestorOf(widget))
            return area;
    }
    return nullptr;
}

bool isShownIn(QWidget *anchor, QWidget *window)
{
    return anchor && window && anchor->window() == window && window->isVisible() && anchor->isVisibleTo(window);
}

void layOutNow(QWidget *window)
{
    if (!window) return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (window->layout()) window->layout()->activate();
}

namespace {

// How far to scroll so that [start, start + length) shows in the visible span:
// as little as possible, and to its start when it is longer than the span.
int scrollNeeded(int start, int length, int visibleStart, int visibleLength)
{
    if (start < visibleStart || length > visibleLength) return start - visibleStart;
    const int overshoot = start + length - (visibleStart + visibleLength);
    return overshoot > 0 ? overshoot : 0;
}

} // namespace

void scrollIntoView(QWidget *anchor)
{
    // Not QScrollArea::ensureWidgetVisible: for text inputs it shows only the
    // text cursor, and the whole element is wanted here.
    QScrollArea *area = enclosingScrollArea(anchor);
    if (!area) return;
    const QRect bounds(anchor->mapTo(area->widget(), QPoint(0, 0)), anchor->size());
    const QRect visible(-area->widget()->pos(), area->viewport()->size());
    QScrollBar *horizontal = area->horizontalScrollBar();
    QScrollBar *vertical = area->verticalScrollBar();
    horizontal->setValue(horizontal->value()
                         + scrollNeeded(bounds.left(), bounds.width(), visible.left(), visible.width()));
    vertical->setValue(vertical->value()
                       + scrollNeeded(bounds.top(), bounds.height(), visible.top(), visible.height()));
}

QRectF globalRect(QWidget *widget)
{
    return QRectF(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

QRectF visibleFrame(QWidget *window)
{
    if (window && window->screen()) return window->screen()->availableGeometry();
    if (QScreen *primary = QGuiApplication::primaryScreen()) return primary->availableGeometry();
    return QRectF();
}

void fitPanelToCard(QWidget *panel, TourCardView *card)
{
    panel->resize(card->fittingSize());
}

void placeBeside(QWidget *panel, TourCardView *card, TourPlacement placement, const QRectF &anchor,
                 const QRectF &visible)
{
    // The pointer's edge depends on the placement alone, and its inset changes
    // the card's height: size the panel for it before placing.
    const TourArrowEdge edge = GuidedTourController::computePlacement(placement, anchor, panel->size(), visible).arrowEdge;
    card->setArrow(edge, card->arrowCenter());
    fitPanelToCard(panel, card);
    const CardPlacement where = GuidedTourController::computePlacement(placement, anchor, panel->size(), visible);
    card->setArrow(where.arrowEdge, where.arrowCenter);
    panel->move(where.origin.toPoint());
}

} // namespace vantor

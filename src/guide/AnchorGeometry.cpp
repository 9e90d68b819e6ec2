#include "AnchorGeometry.h"

#include "GuidedTourController.h"
#include "TourCardView.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>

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

void scrollIntoView(QWidget *anchor)
{
    if (QScrollArea *area = enclosingScrollArea(anchor)) area->ensureWidgetVisible(anchor, 0, 0);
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

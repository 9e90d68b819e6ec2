#pragma once

#include "AnchorWatch.h"
#include "CardPlacement.h"
#include "TourPlacement.h"
#include "SourceStore.h"
#include "TourCardView.h"
#include "TourStep.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <vector>

class QScrollArea;

namespace vantor {

// Walks a newcomer through setting up a source: one floating card at a time,
// pointing at the element to fill in and outlining related ones. Created by the
// document window with its store and a way to find elements by anchor
// identifier; the owner drops it when it has finished.
class GuidedTourController : public QObject {
    Q_OBJECT

public:
    // Gives the element for an anchor identifier, or nullptr.
    using AnchorProvider = std::function<QWidget *(const QString &anchorID)>;

    GuidedTourController(QWidget *window, SourceStore *store, AnchorProvider anchorProvider,
                         QObject *parent = nullptr);
    ~GuidedTourController() override;

    void start();
    // Ends the tour: teardown, then finished().
    void stop();
    // Places the card and the outlines again (window moved or resized, form
    // scrolled); deferredReposition does so on the next turn of the event loop.
    void reposition();
    void deferredReposition();

    // The index of the step on screen; -1 before the first and after the end.
    int index() const { return m_index; }
    const std::vector<TourStep> &steps() const { return m_steps; }
    TourCardView *card() const { return m_card; }
    QWidget *tooltipPanel() const { return m_tooltipPanel; }
    const std::vector<QPointer<QWidget>> &highlightPanels() const { return m_highlightPanels; }
    // The viewport of the scroll area around the current anchor, while watched.
    QWidget *observedClipView() const { return m_watch.observedClipView(); }

    // The tour's sixteen steps for a store.
    static std::vector<TourStep> makeSteps(SourceStore *store);
    // Where a card of cardSize goes beside an anchor (global coordinates),
    // kept inside the visible frame of the screen.
    static CardPlacement computePlacement(TourPlacement placement, const QRectF &anchor, const QSizeF &cardSize,
                                          const QRectF &visibleFrame);
    // A frameless floating panel over window that never takes the focus.
    static QWidget *makeTourPanel(QWidget *window);
    // The first widget in depth-first pre-order (root first, then children in
    // their order) whose objectName is identifier.
    static QWidget *findView(QWidget *root, const QString &identifier);

signals:
    // Once each time the tour ends, however it ends. An owner that drops the
    // controller here does so with deleteLater, or after this returns: the
    // signal may come from inside a click on the card.
    void finished();

private:
    void advance();
    void exitTour();
    void finish();
    void showStep();
    void teardown();
    void updateHighlights(const std::vector<QRectF> &rects);
    QWidget *anchorFor(const QString &anchorID) const;

    QPointer<QWidget> m_window;
    QPointer<SourceStore> m_store;
    AnchorProvider m_anchorProvider;
    std::vector<TourStep> m_steps;
    int m_index = -1;
    QPointer<QWidget> m_tooltipPanel;
    QPointer<TourCardView> m_card;
    std::vector<QPointer<QWidget>> m_highlightPanels;
    AnchorWatch m_watch;
    std::vector<QMetaObject::Connection> m_storeConnections;
};

} // namespace vantor

/*
 * Runs the tour as an index into a list of steps: start builds the list, and advance moves to the
 * next step that applies or ends the tour when none is left. showStep runs the step's entry
 * action, fills the one card that later steps reuse, and hands over to reposition. Scrolling,
 * window changes and store signals lead to reposition too, which places the card and the outlines.
 * Step actions and the finished signal can run code that destroys the controller, hence the
 * QPointer checks after actions and the teardown before the signal.
 */
#include "GuidedTourController.h"

#include "AnchorGeometry.h"
#include "HighlightView.h"
#include "SourceStore.h"
#include "TourCardView.h"

#include <QEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vantor {

namespace {

// Distances in global coordinates: gap lies between anchor and card, margin between card and
// screen edge, and arrowInset keeps the arrow off the card's corners.
constexpr double gap = 14;
constexpr double margin = 8;
constexpr double arrowInset = 20;
constexpr int highlightOutset = 4;

// Puts widget into panel, filling it.
void fill(QWidget *panel, QWidget *widget)
{
    // The layout makes the widget a child of the panel, so deleting the panel deletes its content
    // too.
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget);
}

// Gives the activation back to the document window when the platform or the
// window manager activates a panel despite its hints, so that typing goes on
// in the field being edited.
class ActivationReturner : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            auto *panel = qobject_cast<QWidget *>(watched);
            if (panel && panel->parentWidget()) panel->parentWidget()->activateWindow();
        }
        return false;
    }
};

void hideAndRelease(QWidget *panel)
{
    if (!panel) return;
    panel->hide();
    // Later, because the panel may hold the button whose click ends the tour.
    panel->deleteLater();
}

} // namespace

GuidedTourController::GuidedTourController(QWidget *window, SourceStore *store, AnchorProvider anchorProvider,
                                           QObject *parent)
    : QObject(parent), m_window(window), m_store(store), m_anchorProvider(std::move(anchorProvider))
{
    connect(&m_watch, &AnchorWatch::anchorMayHaveMoved, this, &GuidedTourController::reposition);
}

GuidedTourController::~GuidedTourController()
{
    teardown();
}

void GuidedTourController::start()
{
    teardown();
    // Without a store the list is empty, so the advance below goes straight to finish and emits
    // finished.
    m_steps = m_store ? makeSteps(m_store) : std::vector<TourStep>{};
    m_index = -1;
    if (m_store) {
        for (auto signal : {&SourceStore::selectionDidChange, &SourceStore::modeDidChange,
                            &SourceStore::sourceDidChange, &SourceStore::documentDidLoad})
            m_storeConnections.push_back(
                connect(m_store.data(), signal, this, &GuidedTourController::deferredReposition));
    }
    m_watch.watchWindow(m_window);
    advance();
}

void GuidedTourController::stop()
{
    finish();
}

void GuidedTourController::advance()
{
    QPointer<GuidedTourController> self(this);
    if (m_index >= 0 && m_index < int(m_steps.size())) {
        // A copy: the step's action may end up destroying this controller.
        const auto onAdvance = m_steps[m_index].onAdvance;
        onAdvance();
        if (!self) return;
    }
    // Applicability is asked afresh on every move, so a mode change during the tour takes effect
    // here. In Wend mode, leaving index 7 skips the Tesk-only step 8 and shows step 9.
    for (int next = m_index + 1; next < int(m_steps.size()); ++next) {
        if (m_steps[next].isApplicable()) {
            m_index = next;
            showStep();
            return;
        }
    }
    finish();
}

void GuidedTourController::exitTour()
{
    finish();
}

void GuidedTourController::finish()
{
    teardown();
    m_index = -1;
    emit finished(); // the owner may delete this controller here: no member is touched after it
}

void GuidedTourController::showStep()
{
    if (m_index < 0 || m_index >= int(m_steps.size()) || !m_window) return;
    QPointer<GuidedTourController> self(this);
    const auto onEnter = m_steps[m_index].onEnter;
    onEnter();
    // onEnter may have destroyed the controller or ended the tour, which sets m_index back to -1.
    if (!self || !m_window || m_index < 0) return;
    const TourStep &step = m_steps[m_index];
    layOutNow(m_window);

    if (!m_card) {
        m_card = new TourCardView;
        connect(m_card, &TourCardView::exitRequested, this, &GuidedTourController::exitTour);
        connect(m_card, &TourCardView::nextRequested, this, &GuidedTourController::advance);
        m_tooltipPanel = makeTourPanel(m_window);
        fill(m_tooltipPanel, m_card);
        m_tooltipPanel->show();
        m_tooltipPanel->raise();
    }

    // Numbers the card among the steps that apply now, not by raw index: if only 0, 1 and 3 of
    // four apply, index 3 is shown as 3 of 3, and position == count marks it as the last.
    int count = 0;
    int position = 1;
    for (int i = 0; i < int(m_steps.size()); ++i) {
        if (!m_steps[i].isApplicable()) continue;
        ++count;
        if (i == m_index) position = count;
    }
    m_card->configureForStep(step.title, step.instruction, step.why, step.inApp, position, count,
                             position == count);
    fitPanelToCard(m_tooltipPanel, m_card);

    m_watch.watchScrollingAround(anchorFor(step.anchorID));
    reposition();
}

QWidget *GuidedTourController::anchorFor(const QString &anchorID) const
{
    return m_anchorProvider ? m_anchorProvider(anchorID) : nullptr;
}

void GuidedTourController::reposition()
{
    // A queued call may arrive after the tour has ended; index and panels are cleared by then, so
    // nothing happens.
    if (m_index < 0 || m_index >= int(m_steps.size()) || !m_window || !m_card || !m_tooltipPanel) return;
    const TourStep &step = m_steps[m_index];
    QWidget *anchor = anchorFor(step.anchorID);
    if (isShownIn(anchor, m_window)) {
        // The editor may have been replaced, scroll area and all, since the
        // step was shown.
        m_watch.watchScrollingAround(anchor);
        // Scroll and lay out before measuring: globalRect must see the anchor's final position, or
        // card and outlines would point at where it was.
        scrollIntoView(anchor);
        layOutNow(m_window);
        const QRectF anchorRect = globalRect(anchor);
        placeBeside(m_tooltipPanel, m_card, step.placement, anchorRect, visibleFrame(m_window));

        std::vector<QRectF> rects{anchorRect};
        for (const QString &extraID : step.extraAnchorIDs) {
            QWidget *extra = anchorFor(extraID);
            if (isShownIn(extra, m_window)) rects.push_back(globalRect(extra));
        }
        updateHighlights(rects);
    } else {
        // Without a visible anchor the card loses its arrow and is centred over the window. The
        // outline panels are hidden but kept for the next step that has an anchor.
        m_card->setArrow(std::nullopt, 0);
        fitPanelToCard(m_tooltipPanel, m_card);
        const QPointF centre = QRectF(m_window->frameGeometry()).center();
        m_tooltipPanel->move((centre - QPointF(m_tooltipPanel->width(), m_tooltipPanel->height()) / 2).toPoint());
        for (const auto &panel : m_highlightPanels)
            if (panel) panel->hide();
    }
}

void GuidedTourController::deferredReposition()
{
    // Waits for the next turn of the event loop, so that the form can react to the store's signal
    // first. With this as context, the call is dropped if the controller is destroyed meanwhile.
    QTimer::singleShot(0, this, &GuidedTourController::reposition);
}

void GuidedTourController::updateHighlights(const std::vector<QRectF> &rects)
{
    // Panels are only added until teardown; surplus ones are hidden further down and used again
    // when a step has more outlines.
    while (m_highlightPanels.size() < rects.size()) {
        QWidget *panel = makeTourPanel(m_window);
        panel->setWindowFlag(Qt::WindowTransparentForInput);
        fill(panel, new HighlightView);
        m_highlightPanels.emplace_back(panel);
    }
    // The card stays above the outlines.
    m_tooltipPanel->raise();
    for (std::size_t i = 0; i < m_highlightPanels.size(); ++i) {
        QWidget *panel = m_highlightPanels[i];
        if (!panel) continue;
        if (i < rects.size()) {
            // Rounds outwards, then adds the outset: a rect at (10.5, 20) sized 100 x 30 becomes
            // (10, 20) sized 101 x 30, then (6, 16) sized 109 x 38.
            panel->setGeometry(rects[i].toAlignedRect().adjusted(-highlightOutset, -highlightOutset,
                                                                 highlightOutset, highlightOutset));
            panel->show();
            m_tooltipPanel->raise();
        } else {
            panel->hide();
        }
    }
}

void GuidedTourController::teardown()
{
    for (const auto &connection : m_storeConnections) disconnect(connection);
    m_storeConnections.clear();
    m_watch.stop();
    hideAndRelease(m_tooltipPanel);
    for (const auto &panel : m_highlightPanels) hideAndRelease(panel);
    // deleteLater leaves the objects alive for now, so the pointers are cleared by hand; otherwise
    // a start right after this would reuse the dying card.
    m_tooltipPanel = nullptr;
    m_highlightPanels.clear();
    m_card = nullptr;
}

// Puts the card on the requested side, centred on the anchor, then clamps it into the screen. The
// side is never switched, so a card without room there may cover the anchor.
CardPlacement GuidedTourController::computePlacement(TourPlacement placement, const QRectF &anchor,
                                                     const QSizeF &cardSize, const QRectF &visibleFrame)
{
    // Global coordinates grow downwards here: "above" means a smaller y.
    const double w = cardSize.width();
    const double h = cardSize.height();
    double x = 0;
    double y = 0;
    CardPlacement result;
    switch (placement) {
    case TourPlacement::above:
        x = anchor.center().x() - w / 2;
        y = anchor.top() - gap - h;
        result.arrowEdge = TourArrowEdge::bottom;
        break;
    case TourPlacement::below:
        x = anchor.center().x() - w / 2;
        y = anchor.bottom() + gap;
        result.arrowEdge = TourArrowEdge::top;
        break;
    case TourPlacement::leftOf:
        x = anchor.left() - gap - w;
        y = anchor.center().y() - h / 2;
        result.arrowEdge = TourArrowEdge::right;
        break;
    case TourPlacement::rightOf:
        x = anchor.right() + gap;
        y = anchor.center().y() - h / 2;
        result.arrowEdge = TourArrowEdge::left;
        break;
    }
    // When the card is wider than the screen its right edge stays inside;
    // when it is taller, its top does (the top of the screen is never lost).
    x = std::min(std::max(x, visibleFrame.left() + margin), visibleFrame.right() - margin - w);
    y = std::max(std::min(y, visibleFrame.bottom() - margin - h), visibleFrame.top() + margin);
    result.origin = QPointF(x, y);

    const bool horizontalEdge = placement == TourPlacement::above || placement == TourPlacement::below;
    // The arrow is measured from the card's final corner, so it still points at the anchor after
    // clamping. Take placement below, an anchor at (100, 200) sized 80 x 30, a 340 x 120 card and
    // a screen starting at 0: x is 140 - 170 = -30, clamped to 8, and the arrow sits at 140 - 8 =
    // 132.
    const double centre = horizontalEdge ? anchor.center().x() - x : anchor.center().y() - y;
    const double length = horizontalEdge ? w : h;
    result.arrowCenter = std::min(std::max(centre, arrowInset), length - arrowInset);
    return result;
}

QWidget *GuidedTourController::makeTourPanel(QWidget *window)
{
    // A top-level tool window over the document window (its transient parent),
    // never activated, so the field being edited keeps the keyboard focus.
    auto *panel = new QWidget(window, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    panel->setAttribute(Qt::WA_TranslucentBackground);
    panel->setFocusPolicy(Qt::NoFocus);
    panel->resize(340, 120);
    panel->installEventFilter(new ActivationReturner(panel));
    return panel;
}

QWidget *GuidedTourController::findView(QWidget *root, const QString &identifier)
{
    if (!root) return nullptr;
    // Only children are tested for being windows, so the root may itself be one.
    if (root->objectName() == identifier) return root;
    for (QObject *child : root->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // Panels and dialogs parented to a window are not part of its views.
        if (!widget || widget->isWindow()) continue;
        if (QWidget *found = findView(widget, identifier)) return found;
    }
    return nullptr;
}

} // namespace vantor

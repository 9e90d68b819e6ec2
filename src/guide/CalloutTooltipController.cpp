/*
 * Shows a card in a floating panel and keeps it placed beside an anchor widget. The show methods
 * fill the card and pass to present(), which builds the panel, starts the watches and places it;
 * later moves and scrolls run reposition(). The connected closing signals lead to dismiss(), and
 * teardown() undoes what present() set up.
 */
#include "CalloutTooltipController.h"

#include "AnchorGeometry.h"
#include "GuidedTourController.h"
#include "SourceStoreRelay.h"
#include "TourCardView.h"

#include <QVBoxLayout>

namespace vantor {

CalloutTooltipController::CalloutTooltipController(QWidget *window, QWidget *anchor, TourPlacement placement,
                                                   QObject *parent)
    : QObject(parent), m_window(window), m_anchor(anchor), m_placement(placement), m_card(new TourCardView)
{
    connect(&m_watch, &AnchorWatch::anchorMayHaveMoved, this, &CalloutTooltipController::reposition);
    connect(&m_watch, &AnchorWatch::windowClosing, this, &CalloutTooltipController::dismiss);
    connect(m_card, &TourCardView::closeRequested, this, &CalloutTooltipController::dismiss);
}

CalloutTooltipController::~CalloutTooltipController()
{
    // This takes the card out of the panel, so no parent is left to delete it and the destructor
    // has to.
    teardown();
    // Later: the destruction may come from a slot inside the card's click.
    if (m_card) m_card->deleteLater();
}

void CalloutTooltipController::showHelp(const QString &title, const QString &instruction, const QString &why,
                                        const QString &inApp)
{
    if (!m_card) return;
    m_card->configureForCallout(title, instruction, why, inApp);
    present();
}

void CalloutTooltipController::showMessage(const QString &title, const QString &bodyHtml)
{
    if (!m_card) return;
    m_card->configureForCallout(title, bodyHtml);
    present();
}

void CalloutTooltipController::present()
{
    if (m_panel) { // shown already: only the content changed
        reposition();
        return;
    }
    if (!m_window) return;
    m_panel = GuidedTourController::makeTourPanel(m_window);
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);
    m_panel->show();
    m_panel->raise();

    m_watch.watchWindow(m_window);
    m_watch.watchScrollingAround(m_anchor);
    SourceStoreRelay &relay = SourceStoreRelay::instance();
    for (auto signal : {&SourceStoreRelay::selectionDidChange, &SourceStoreRelay::modeDidChange,
                        &SourceStoreRelay::documentDidLoad})
        m_relayConnections.push_back(connect(&relay, signal, this, &CalloutTooltipController::dismiss));
    reposition();
}

void CalloutTooltipController::reposition()
{
    if (!m_panel || !m_card) return;
    // Both pointers turn null when their widgets are destroyed, which counts as not shown and
    // closes the card.
    if (!isShownIn(m_anchor, m_window)) {
        dismiss();
        return;
    }
    // Scrolling and layout come before globalRect(), which would otherwise read a position the
    // anchor is about to leave.
    scrollIntoView(m_anchor);
    layOutNow(m_window);
    fitPanelToCard(m_panel, m_card);
    placeBeside(m_panel, m_card, m_placement, globalRect(m_anchor), visibleFrame(m_window));
}

void CalloutTooltipController::dismiss()
{
    teardown();
    emit dismissed(); // the owner may delete this controller here: no member is touched after it
}

void CalloutTooltipController::teardown()
{
    // Without this, a relay signal arriving between a dismissal and the controller's deletion
    // would emit dismissed() again.
    for (const auto &connection : m_relayConnections) disconnect(connection);
    m_relayConnections.clear();
    m_watch.stop();
    if (!m_panel) return;
    m_panel->hide();
    // The card outlives the panel: keep it out of the panel's deletion.
    if (m_card) {
        m_card->hide();
        m_card->setParent(nullptr);
    }
    // Deferred, because the close request can come from the card while it is still handling a
    // click inside this panel.
    m_panel->deleteLater();
    m_panel = nullptr;
}

} // namespace vantor

#pragma once

#include "AnchorWatch.h"
#include "TourCardView.h"
#include "TourPlacement.h"

#include <QObject>
#include <QPointer>

#include <vector>

namespace vantor {

// One help card beside one element of a document window, kept there while the
// element is shown and closed when it no longer makes sense: on the close
// button, when the window closes, when the element leaves its window, and when
// any document changes its selection, its type or loads a file. A plain edit
// leaves it in place. A controller is shown once; help for another element
// takes a new controller.
class CalloutTooltipController : public QObject {
    Q_OBJECT

public:
    CalloutTooltipController(QWidget *window, QWidget *anchor, TourPlacement placement, QObject *parent = nullptr);
    // Removes the card without emitting dismissed().
    ~CalloutTooltipController() override;

    void showHelp(const QString &title, const QString &instruction, const QString &why, const QString &inApp);
    // bodyHtml is ready rich text.
    void showMessage(const QString &title, const QString &bodyHtml);

    void dismiss();
    void reposition();

    TourCardView *card() const { return m_card; }
    QWidget *panel() const { return m_panel; }
    QWidget *observedClipView() const { return m_watch.observedClipView(); }

signals:
    // After every dismissal. An owner that drops the controller here does so
    // with deleteLater: the signal may come from inside the card's own click.
    void dismissed();

private:
    void present();
    void teardown();

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_anchor;
    TourPlacement m_placement;
    QPointer<TourCardView> m_card;
    QPointer<QWidget> m_panel;
    AnchorWatch m_watch;
    std::vector<QMetaObject::Connection> m_relayConnections;
};

} // namespace vantor

#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QScrollArea;
class QWidget;

namespace vantor {

// Tells a floating card when its anchor may have moved on screen: the window
// was moved or resized, or the scroll area around the anchor scrolled. Also
// says when the window is about to close.
class AnchorWatch : public QObject {
    Q_OBJECT

public:
    explicit AnchorWatch(QObject *parent = nullptr);

    void watchWindow(QWidget *window);
    // Follows the scrolling of the nearest scroll area around anchor, if any,
    // instead of the one watched before (if it is another).
    void watchScrollingAround(QWidget *anchor);
    // Stops every observation and forgets the scroll area.
    void stop();

    QWidget *observedClipView() const;

signals:
    void anchorMayHaveMoved();
    void windowClosing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stopWatchingScrolling();

    QPointer<QWidget> m_window;
    QPointer<QScrollArea> m_scrollArea;
    std::vector<QMetaObject::Connection> m_scrollConnections;
};

} // namespace vantor

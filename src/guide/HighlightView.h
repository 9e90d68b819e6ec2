#pragma once

#include <QWidget>

namespace vantor {

// The outline the tour draws around an element: a rounded frame in the
// accent colour. A panel it fills is shaped to the frame, so the element
// inside stays in plain view on any desktop (with or without a compositing
// manager); the panel takes no input either way.
class HighlightView : public QWidget {
    Q_OBJECT

public:
    explicit HighlightView(QWidget *parent = nullptr);

    // The frame, in the view's coordinates.
    static QRegion ring(const QRect &rect);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace vantor

#pragma once

#include <QWidget>

namespace vantor {

// The outline the tour draws around an element: a rounded frame in the
// accent colour over a faint wash of it.
class HighlightView : public QWidget {
    Q_OBJECT

public:
    explicit HighlightView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vantor

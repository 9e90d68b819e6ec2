#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <QColorDialog>

namespace vantor {

// A colour swatch; clicking it (or Space) opens a colour panel beside the
// form. Each change of the chosen colour is emitted as "#RRGGBB" text.
// The caller sets the colour that is shown.
class BoundColorButton : public QWidget {
    Q_OBJECT

public:
    explicit BoundColorButton(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    // Opens the colour panel; it stays open, not modal, while the user picks.
    void openPanel();
    QColorDialog *panel() const { return m_panel; }

    QSize sizeHint() const override;

signals:
    void colorPicked(const QString &hex);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void pick(const QColor &color);

    QColor m_color = Qt::white;
    QPointer<QColorDialog> m_panel;
};

} // namespace vantor

#pragma once

#include <QPushButton>

namespace vantor {

// A large button with fully rounded ends in the accent colour: solid when
// prominent, a light tint otherwise, a little stronger or lighter while the
// pointer is over it.
class PillButton : public QPushButton {
    Q_OBJECT

public:
    PillButton(const QString &title, const QString &symbol, bool prominent, QWidget *parent = nullptr);

    bool isProminent() const { return m_prominent; }
    bool isHovering() const { return m_hovering; }
    // The opacity of the accent colour behind the title now.
    qreal backgroundOpacity() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    QString m_symbol;
    bool m_prominent;
    bool m_hovering = false;
};

} // namespace vantor

#pragma once

#include <QFrame>
#include <QStringList>

#include <vector>

class QLabel;
class QPushButton;
class QToolButton;

namespace vantor {

// A message across the top of a window's content, in the manner of
// KMessageWidget: a line of plain text, the buttons that answer it and a
// close button. Hidden until a message is shown; closing it, or pressing any
// of its buttons, hides it again.
class MessageBar : public QFrame {
    Q_OBJECT

public:
    enum class Kind { Information, Warning };

    explicit MessageBar(QWidget *parent = nullptr);

    // Replaces whatever the bar shows and shows it.
    void showMessage(Kind kind, const QString &text, const QStringList &buttons = {});
    // Hides it without a signal.
    void dismiss();

    QString text() const;
    Kind kind() const { return m_kind; }
    // The buttons of the message shown, in order, then the close button.
    const std::vector<QPushButton *> &buttons() const { return m_buttons; }
    QToolButton *closeButton() const { return m_close; }

signals:
    // The index of the pressed button among those showMessage was given.
    void buttonPressed(int index);
    void closed();

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColors();

    Kind m_kind = Kind::Information;
    QLabel *m_label;
    QToolButton *m_close;
    std::vector<QPushButton *> m_buttons;
};

} // namespace vantor

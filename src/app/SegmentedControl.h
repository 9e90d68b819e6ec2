#pragma once

#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;

namespace vantor {

// A row of joined, exclusive buttons of which one is selected, like a
// toolbar's type switch. Its buttons never take the keyboard focus, so a
// field being edited keeps it.
class SegmentedControl : public QWidget {
    Q_OBJECT

public:
    explicit SegmentedControl(const QStringList &labels, QWidget *parent = nullptr);

    int selectedIndex() const;
    // Selects without emitting segmentClicked.
    void setSelectedIndex(int index);
    QAbstractButton *segment(int index) const;
    int count() const;

signals:
    // The user clicked a segment (also the one already selected).
    void segmentClicked(int index);

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    QButtonGroup *m_group;
};

} // namespace vantor

#pragma once

#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;

namespace vantor {

// A row of joined, exclusive buttons of which one is selected, like a
// toolbar's type switch. Tab reaches its segments and the arrow keys or Space
// choose one; a click leaves the keyboard focus where it was, so a field
// being edited keeps it. Checking a segment in any way (a click, a key, an
// assistive tool's toggle) is a choice of the user's.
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
    // The user chose another segment.
    void segmentClicked(int index);

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();
    void segmentToggled(int index, bool checked);

    QButtonGroup *m_group;
    bool m_selecting = false; // setSelectedIndex at work
};

} // namespace vantor

#pragma once

#include "TextBinding.h"

#include <QComboBox>
#include <QStringList>

#include <functional>

namespace vantor {

// A pop-up of fixed choices bound to a value of the document. Each pick hands
// the chosen value to the setter. With `includesEmpty` an empty choice,
// titled "—", comes first. Shows the first choice equal to the getter's
// value, or the first choice when none is.
class BoundComboBox : public QComboBox {
    Q_OBJECT

public:
    BoundComboBox(const QStringList &values, bool includesEmpty, Getter getter, Setter setter,
               QWidget *parent = nullptr);

    const QStringList &values() const { return m_values; }
    // Shows the getter's value again, picking nothing.
    void showStoredValue();

protected:
    // The wheel scrolls the form unless the pop-up has the focus: a pick
    // must never come from scrolling past it.
    void wheelEvent(QWheelEvent *event) override;

private:
    QStringList m_values;
    Getter m_getter;
    Setter m_setter;
};

} // namespace vantor

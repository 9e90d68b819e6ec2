/*
 * Keeps the list of values in step with the items shown, so that an item's index finds its value
 * in both directions. The getter's value selects an item, and a user's pick sends the value at
 * that index to the setter.
 */
#include "BoundComboBox.h"

#include "FieldStyle.h"

#include <QWheelEvent>

namespace vantor {

BoundComboBox::BoundComboBox(const QStringList &values, bool includesEmpty, Getter getter, Setter setter, QWidget *parent)
    : QComboBox(parent), m_getter(std::move(getter)), m_setter(std::move(setter))
{
    setFont(FieldStyle::font());
    setFocusPolicy(Qt::StrongFocus);
    if (includesEmpty)
        m_values.append(QString());
    m_values.append(values);
    for (const QString &value : m_values)
        addItem(value.isEmpty() ? QStringLiteral("—") : value);

    showStoredValue();
    // `activated` comes from the user only, also when the same item is picked again.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_setter && index >= 0 && index < m_values.size())
            m_setter(m_values.at(index));
    });
}

void BoundComboBox::showStoredValue()
{
    const QString current = m_getter ? m_getter() : QString();
    // A value that is not listed gives -1, raised to 0: the first item shows, but the setter is
    // not called.
    setCurrentIndex(std::max(0, int(m_values.indexOf(current))));
}

void BoundComboBox::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

} // namespace vantor

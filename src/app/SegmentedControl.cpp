/*
 * Builds a row of checkable buttons in an exclusive group, where each button's id is its index in
 * the labels. Every change of the checked button arrives through the group's toggle signal, and a
 * flag raised during setSelectedIndex tells the program's changes from the user's. The look is one
 * style sheet made from the palette and rebuilt when the palette changes.
 */
#include "SegmentedControl.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace vantor {

SegmentedControl::SegmentedControl(const QStringList &labels, QWidget *parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    m_group->setExclusive(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        auto *button = new QToolButton(this);
        button->setText(labels[i]);
        button->setAccessibleName(labels[i]);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::TabFocus);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // The style sheet picks rounded corners and borders by this property, so it is set before
        // restyle applies the sheet.
        const char *segment = i == 0 ? "first" : (i == labels.size() - 1 ? "last" : "middle");
        button->setProperty("segment", QString::fromLatin1(segment));
        m_group->addButton(button, i);
        layout->addWidget(button);
    }
    connect(m_group, &QButtonGroup::idToggled, this, &SegmentedControl::segmentToggled);
    restyle();
}

int SegmentedControl::selectedIndex() const
{
    // This is -1 while no segment is checked, as after construction.
    return m_group->checkedId();
}

void SegmentedControl::setSelectedIndex(int index)
{
    // An index without a button gives null, and the selection then stays as it was.
    if (QAbstractButton *button = m_group->button(index)) {
        // The group's signal is delivered during setChecked, so the flag has to be up around just
        // that call.
        m_selecting = true;
        button->setChecked(true);
        m_selecting = false;
    }
}

void SegmentedControl::segmentToggled(int index, bool checked)
{
    // Clicks, arrow keys and Space check a segment by clicking it; assistive
    // tools may only toggle it. Either way it is the user's choice.
    if (checked && !m_selecting)
        emit segmentClicked(index);
}

QAbstractButton *SegmentedControl::segment(int index) const
{
    return m_group->button(index);
}

int SegmentedControl::count() const
{
    return int(m_group->buttons().size());
}

void SegmentedControl::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

void SegmentedControl::restyle()
{
    const QPalette &colors = palette();
    const QString border = colors.color(QPalette::Mid).name();
    const QString checked = colors.color(QPalette::Highlight).name();
    const QString checkedText = colors.color(QPalette::HighlightedText).name();
    const QString text = colors.color(QPalette::ButtonText).name();
    // Middle and last segments have no left border, so neighbours share a single line instead of
    // showing two.
    const QString sheet = QStringLiteral(
        "QToolButton { border: 1px solid %1; padding: 3px 12px; color: %4; background: transparent; }"
        "QToolButton:checked { background: %2; color: %3; border-color: %2; }"
        "QToolButton:focus { text-decoration: underline; }"
        "QToolButton[segment=\"first\"] { border-top-left-radius: 6px; border-bottom-left-radius: 6px; }"
        "QToolButton[segment=\"last\"] { border-top-right-radius: 6px; border-bottom-right-radius: 6px;"
        " border-left: none; }"
        "QToolButton[segment=\"middle\"] { border-left: none; }")
                              .arg(border, checked, checkedText, text);
    // Setting the same sheet again from within a palette change would loop.
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
}

} // namespace vantor

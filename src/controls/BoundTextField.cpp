#include "BoundTextField.h"

#include <limits>

#include "FieldStyle.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

namespace vantor {

BoundTextField::BoundTextField(Getter getter, Setter setter, QWidget *parent)
    : QLineEdit(parent), m_getter(std::move(getter)), m_setter(std::move(setter))
{
    // QLineEdit cuts a longer text to 32,767 characters, and the cut text
    // would be stored when editing ends: a field holds any stored text whole.
    setMaxLength(std::numeric_limits<int>::max());
    setFrame(false);
    setFont(FieldStyle::font());
    setFixedHeight(FieldStyle::fieldHeight);
    setTextMargins(FieldStyle::horizontalPadding - 2, 0, FieldStyle::horizontalPadding - 2, 0);
    // The frame is painted here; the line edit draws only the text over it.
    QPalette transparentBase = palette();
    transparentBase.setColor(QPalette::Base, Qt::transparent);
    setPalette(transparentBase);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    if (m_getter)
        m_held.show(m_getter());
    setCursorPosition(0);
    // Connected first: an edit has begun before anyone else hears of it.
    connect(this, &QLineEdit::textEdited, this, &BoundTextField::beginEditing);
}

void BoundTextField::commitEditing()
{
    if (!m_editing)
        return;
    m_editing = false;
    update();
    const QString committed = text();
    // From here on, undoing this text is a step of the document; setting the
    // text again is the line edit's only way to forget its own undo.
    if (isUndoAvailable() || isRedoAvailable()) {
        const int cursor = cursorPosition();
        const bool blocked = blockSignals(true);
        setText(committed);
        blockSignals(blocked);
        setCursorPosition(cursor);
    }
    setModified(false);
    if (m_setter)
        m_setter(committed);
}

void BoundTextField::focusWithoutEditing(int cursorPosition)
{
    m_quietFocus = true;
    setFocus(Qt::OtherFocusReason);
    m_quietFocus = false;
    setCursorPosition(cursorPosition);
}

void BoundTextField::showStoredValue()
{
    if (m_editing) {
        m_editing = false;
        update();
    }
    const QString value = m_getter ? m_getter() : QString();
    // Setting the text also forgets the line edit's own undo; a field that
    // has none and shows the value already is left as it is, unpainted.
    if (m_held.isHeld() || value != text() || isUndoAvailable() || isRedoAvailable())
        m_held.show(value);
    setModified(false);
    setCursorPosition(0);
}

void BoundTextField::beginEditing()
{
    if (m_editing || m_held.isHeld())
        return;
    m_editing = true;
    update();
}

void BoundTextField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (m_quietFocus)
        update();
    else
        beginEditing();
}

void BoundTextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // The field's own context menu takes the focus only for a moment.
    if (event->reason() != Qt::PopupFocusReason)
        commitEditing();
}

void BoundTextField::keyPressEvent(QKeyEvent *event)
{
    switch (m_held.keyPress(event)) {
    case HeldText::Key::Cleared:
        beginEditing();
        return;
    case HeldText::Key::Refused:
        return;
    case HeldText::Key::Passed:
        break;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commitEditing();
        event->accept();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Ends the edit even when no other field takes the focus.
        commitEditing();
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void BoundTextField::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        // The widget's own Base is transparent; the frame takes the inherited one.
        QPalette framePalette = palette();
        framePalette.setColor(QPalette::Base, parentWidget() ? parentWidget()->palette().color(QPalette::Base)
                                                             : QPalette().color(QPalette::Base));
        FieldStyle::apply(painter, rect(), framePalette, m_editing || hasFocus());
    }
    QLineEdit::paintEvent(event);
}

} // namespace vantor

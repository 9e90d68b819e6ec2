#include "BoundTextField.h"

#include <limits>

#include "FieldStyle.h"
#include "PlainText.h"
#include "Prompter.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>

namespace vantor {

namespace {

// As much of a held text as the field shows: more than it has room for.
constexpr qsizetype shownLength = 1000;

} // namespace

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
    if (m_getter) {
        const QString value = m_getter();
        if (value.size() > longestEditable)
            holdLongText(value);
        else
            setText(value);
    }
    setCursorPosition(0);
    // Connected first: an edit has begun before anyone else hears of it.
    connect(this, &QLineEdit::textEdited, this, &BoundTextField::beginEditing);
}

void BoundTextField::holdLongText(const QString &value)
{
    m_holdsLongText = true;
    qsizetype shown = shownLength;
    if (value[shown - 1].isHighSurrogate())
        --shown;
    setText(value.left(shown) + QChar(0x2026));
    setReadOnly(true);
    // Shown in the colour of a placeholder: it cannot be typed into.
    m_editablePalette = palette();
    QPalette held = palette();
    held.setColor(QPalette::Text, held.color(QPalette::PlaceholderText));
    setPalette(held);
    const QString note = tr("This text of %1 characters is too long to edit here and is kept as it is. "
                            "Delete or Backspace clears it for a new text.")
                             .arg(QLocale().toString(value.size()));
    setToolTip(plainToolTip(note));
    setAccessibleDescription(note);
}

void BoundTextField::clearLongText()
{
    m_holdsLongText = false;
    setReadOnly(false);
    setPalette(m_editablePalette);
    setToolTip(QString());
    setAccessibleDescription(QString());
    clear();
    setModified(true);
    beginEditing();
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

void BoundTextField::beginEditing()
{
    if (m_editing || m_holdsLongText)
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
    if (m_holdsLongText && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
        !(event->modifiers() & ~Qt::KeypadModifier)) {
        clearLongText();
        event->accept();
        return;
    }
    if (m_holdsLongText && !event->text().isEmpty() && event->text().front().isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // Typing cannot change a held text; the field says so.
        Prompter::current().beep();
        event->accept();
        return;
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

#include "HeldText.h"

#include "PlainText.h"
#include "Prompter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

namespace vantor {

namespace {

// As much of a held text as the line edit shows: more than it has room for.
constexpr qsizetype shownLength = 1000;

} // namespace

void HeldText::show(const QString &value)
{
    if (value.size() > longestEditable) {
        hold(value);
        return;
    }
    if (m_held)
        release();
    m_edit->setText(value);
}

void HeldText::hold(const QString &value)
{
    qsizetype shown = shownLength;
    if (value[shown - 1].isHighSurrogate())
        --shown;
    m_edit->setText(value.left(shown) + QChar(0x2026));
    const QString note = tr("This text of %1 characters is too long to edit here and is kept as it is. "
                            "Delete or Backspace clears it for a new text.")
                             .arg(QLocale().toString(value.size()));
    m_edit->setToolTip(plainToolTip(note));
    m_edit->setAccessibleDescription(note);
    if (m_held)
        return;
    m_held = true;
    m_edit->setReadOnly(true);
    // Shown in the colour of a placeholder: it cannot be typed into.
    m_editablePalette = m_edit->palette();
    QPalette held = m_editablePalette;
    held.setColor(QPalette::Text, held.color(QPalette::PlaceholderText));
    m_edit->setPalette(held);
}

void HeldText::release()
{
    m_held = false;
    m_edit->setReadOnly(false);
    m_edit->setPalette(m_editablePalette);
    m_edit->setToolTip(QString());
    m_edit->setAccessibleDescription(QString());
}

HeldText::Key HeldText::keyPress(QKeyEvent *event)
{
    if (!m_held)
        return Key::Passed;
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
        !(event->modifiers() & ~Qt::KeypadModifier)) {
        release();
        // Set, not cleared: clearing would be a step of the line edit's own
        // undo, which would give back the shown beginning as a text to commit.
        m_edit->setText(QString());
        m_edit->setModified(true);
        event->accept();
        return Key::Cleared;
    }
    if (!event->text().isEmpty() && event->text().front().isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        Prompter::current().beep();
        event->accept();
        return Key::Refused;
    }
    return Key::Passed;
}

} // namespace vantor

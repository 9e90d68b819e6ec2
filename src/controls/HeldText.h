#pragma once

#include <QCoreApplication>
#include <QPalette>
#include <QString>

class QKeyEvent;
class QLineEdit;

namespace vantor {

// What a line edit shows of a value, and how it keeps a value too long to
// edit. A line edit lays out its whole text on every keystroke, and a value
// of megabytes would freeze the window; a value longer than longestEditable
// is therefore held, not edited: the line edit shows its beginning,
// read-only and in the placeholder's colour, and typing beeps and changes
// nothing, so the value stays as it is. Delete or Backspace clears the line
// edit for a new text.
//
// While a value is held the line edit's text is only its beginning: its
// owner must not commit that text, and commits nothing until it is cleared.
class HeldText {
    Q_DECLARE_TR_FUNCTIONS(HeldText)

public:
    // In UTF-16 units; far more than any name or address, little enough
    // that typing in a line edit of that length stays quick.
    static constexpr qsizetype longestEditable = 65536;

    explicit HeldText(QLineEdit *edit) : m_edit(edit) {}

    // Puts `value` into the line edit: whole when it can be edited, held
    // when it is longer.
    void show(const QString &value);
    bool isHeld() const { return m_held; }

    enum class Key {
        Passed,  // not a key the hold takes: the line edit's own business
        Cleared, // Delete or Backspace cleared the held text; the line edit is empty and modified
        Refused, // typing at a held text, which beeped and changed nothing
    };
    // Handles a key press at a held text; the event is accepted unless Passed.
    Key keyPress(QKeyEvent *event);

private:
    void hold(const QString &value);
    void release();

    QLineEdit *m_edit;
    bool m_held = false;
    QPalette m_editablePalette;
};

} // namespace vantor

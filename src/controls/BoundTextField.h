#pragma once

#include "HeldText.h"
#include "TextBinding.h"

#include <QLineEdit>

namespace vantor {

// A single-line field bound to a value of the document. It shows the getter's
// value when built; when editing ends (focus leaves the field, Return, Tab)
// it hands the full text to the setter, once, changed or not. The line
// edit's textEdited() reports every change the user makes as it happens and
// writes nothing to the document itself.
//
// The field's own undo (Ctrl+Z) covers what was typed since the last commit:
// once the text is committed, undoing it is the document's business.
//
// A value longer than longestEditable is held (see HeldText): the field
// commits nothing, so the value stays as it is, until Delete or Backspace
// clears it for a new text, which leaving the field commits as any edit.
class BoundTextField : public QLineEdit {
    Q_OBJECT

public:
    static constexpr qsizetype longestEditable = HeldText::longestEditable;

    BoundTextField(Getter getter, Setter setter, QWidget *parent = nullptr);

    // A value too long to edit, which the field shows the beginning of.
    bool holdsLongText() const { return m_held.isHeld(); }

    // Ends the edit in progress, if any, handing the text to the setter; for
    // commands that must see what was typed before they read the document.
    void commitEditing();
    bool isEditing() const { return m_editing; }
    // Typed text that has not been committed yet.
    bool hasTypedText() const { return m_editing && isModified(); }
    // Takes the focus without beginning an edit: leaving the field commits
    // nothing unless the user types. For a form rebuilt around the cursor.
    void focusWithoutEditing(int cursorPosition);
    // Shows the getter's value again as a field just built would: nothing
    // typed, none of its own undo, the text cursor at the start. For a form
    // showing a step of the document's history; the focus is its caller's.
    void showStoredValue();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void beginEditing();

    Getter m_getter;
    Setter m_setter;
    bool m_editing = false;
    bool m_quietFocus = false;
    HeldText m_held{this};
};

} // namespace vantor

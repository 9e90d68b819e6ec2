#pragma once

class QWidget;

namespace vantor {

// Hands what is being typed in the window's focused field, text area or
// table cell to the document, as ending the edit would; commands that read
// or end the document call it first so that nothing typed is lost.
void commitPendingEdit(QWidget *window);

// The same, but only when the focused field holds typed text not committed
// yet: for Undo and Redo, which must not turn a field that merely has the
// focus into a step of its own.
void commitTypedEdit(QWidget *window);
// Whether commitTypedEdit() would hand anything to the document now.
bool hasTypedEdit(QWidget *window);

// The focus for a field of a rebuilt form, without beginning an edit, with
// the text cursor where it was (`cursor`, from cursorPosition()).
void focusWithoutEditing(QWidget *field, int cursor);
// Where the text cursor of a field of the form is, or 0.
int cursorPosition(QWidget *field);

} // namespace vantor

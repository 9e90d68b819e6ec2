/*
 * Finds the editor that holds the focus and commits it or asks whether it holds typed text, and
 * restores focus and cursor to a field. Committing and asking share one upward walk through the
 * parents and differ just in the mode they pass; the first matching ancestor decides.
 */
#include "PendingEdit.h"

#include "BoundTextField.h"
#include "BoundTextArea.h"
#include "EditableCellField.h"

#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QWidget>

namespace vantor {

namespace {

enum class Pending { Commit, CommitTyped, AskTyped };

// Walks up from the focused widget to the field being edited; for a question,
// answers whether it holds typed text.
bool pendingEdit(QWidget *window, Pending what)
{
    if (!window)
        return false;
    const bool onlyTyped = what != Pending::Commit;
    // Any widget of the window will do as the argument, since its top-level window knows the
    // focused child.
    QWidget *focused = window->window()->focusWidget();
    for (QWidget *w = focused; w; w = w->parentWidget()) {
        if (auto *field = qobject_cast<BoundTextField *>(w)) {
            if (what == Pending::AskTyped)
                return field->hasTypedText();
            // A plain commit goes ahead even when nothing was typed. The return value has meaning
            // only for AskTyped; the committing modes give false.
            if (!onlyTyped || field->hasTypedText())
                field->commitEditing();
            return false;
        }
        if (auto *area = qobject_cast<BoundTextArea *>(w)) {
            if (what == Pending::AskTyped)
                return area->hasTypedText();
            if (!onlyTyped || area->hasTypedText())
                area->commitEditing();
            return false;
        }
        if (auto *cell = qobject_cast<EditableCellField *>(w)) {
            if (what == Pending::AskTyped)
                return cell->isModified();
            if (onlyTyped && !cell->isModified())
                return false;
            // A cell is committed through its view: the delegate's commitData signal makes the
            // view write the editor's value to the model, without closing the editor.
            for (QWidget *up = cell->parentWidget(); up; up = up->parentWidget()) {
                if (auto *view = qobject_cast<QAbstractItemView *>(up)) {
                    if (auto *delegate = view->itemDelegateForIndex(view->currentIndex()))
                        emit delegate->commitData(cell);
                    return false;
                }
            }
            return false;
        }
    }
    return false;
}

} // namespace

void commitPendingEdit(QWidget *window)
{
    pendingEdit(window, Pending::Commit);
}

void commitTypedEdit(QWidget *window)
{
    pendingEdit(window, Pending::CommitTyped);
}

bool hasTypedEdit(QWidget *window)
{
    return pendingEdit(window, Pending::AskTyped);
}

void focusWithoutEditing(QWidget *field, int cursor)
{
    if (auto *line = qobject_cast<BoundTextField *>(field)) {
        line->focusWithoutEditing(cursor);
        return;
    }
    // The field may be an inner widget of a text area, so its parents are searched too. Another
    // kind of field just gets the focus, and `cursor` is ignored.
    for (QWidget *w = field; w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<BoundTextArea *>(w)) {
            area->focusWithoutEditing(cursor);
            return;
        }
    }
    field->setFocus(Qt::OtherFocusReason);
}

// A null field also gives 0, since both casts then fail.
int cursorPosition(QWidget *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line->cursorPosition();
    if (auto *text = qobject_cast<QPlainTextEdit *>(field))
        return text->textCursor().position();
    return 0;
}

} // namespace vantor

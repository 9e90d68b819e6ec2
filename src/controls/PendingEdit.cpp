#include "PendingEdit.h"

#include "BoundTextField.h"
#include "BoundTextArea.h"
#include "EditableCellField.h"

#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QWidget>

namespace vantor {

namespace {

void commit(QWidget *window, bool onlyTyped)
{
    if (!window)
        return;
    QWidget *focused = window->window()->focusWidget();
    for (QWidget *w = focused; w; w = w->parentWidget()) {
        if (auto *field = qobject_cast<BoundTextField *>(w)) {
            if (!onlyTyped || field->hasTypedText())
                field->commitEditing();
            return;
        }
        if (auto *area = qobject_cast<BoundTextArea *>(w)) {
            if (!onlyTyped || area->hasTypedText())
                area->commitEditing();
            return;
        }
        if (auto *cell = qobject_cast<EditableCellField *>(w)) {
            if (onlyTyped && !cell->isModified())
                return;
            for (QWidget *up = cell->parentWidget(); up; up = up->parentWidget()) {
                if (auto *view = qobject_cast<QAbstractItemView *>(up)) {
                    if (auto *delegate = view->itemDelegateForIndex(view->currentIndex()))
                        emit delegate->commitData(cell);
                    return;
                }
            }
            return;
        }
    }
}

} // namespace

void commitPendingEdit(QWidget *window)
{
    commit(window, false);
}

void commitTypedEdit(QWidget *window)
{
    commit(window, true);
}

void focusWithoutEditing(QWidget *field, int cursor)
{
    if (auto *line = qobject_cast<BoundTextField *>(field)) {
        line->focusWithoutEditing(cursor);
        return;
    }
    for (QWidget *w = field; w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<BoundTextArea *>(w)) {
            area->focusWithoutEditing(cursor);
            return;
        }
    }
    field->setFocus(Qt::OtherFocusReason);
}

int cursorPosition(QWidget *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line->cursorPosition();
    if (auto *text = qobject_cast<QPlainTextEdit *>(field))
        return text->textCursor().position();
    return 0;
}

} // namespace vantor

#include "PendingEdit.h"

#include "BoundTextField.h"
#include "BoundTextArea.h"
#include "EditableCellField.h"

#include <QAbstractItemView>
#include <QWidget>

namespace vantor {

void commitPendingEdit(QWidget *window)
{
    if (!window)
        return;
    QWidget *focused = window->window()->focusWidget();
    for (QWidget *w = focused; w; w = w->parentWidget()) {
        if (auto *field = qobject_cast<BoundTextField *>(w)) {
            field->commitEditing();
            return;
        }
        if (auto *area = qobject_cast<BoundTextArea *>(w)) {
            area->commitEditing();
            return;
        }
        if (auto *cell = qobject_cast<EditableCellField *>(w)) {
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

} // namespace vantor

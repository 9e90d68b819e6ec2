#include "EditableCellField.h"

#include <limits>

#include "FieldStyle.h"

#include <QKeyEvent>

namespace vantor {

EditableCellField::EditableCellField(QWidget *parent) : QLineEdit(parent)
{
    // A cell shows and commits a long stored text whole (QLineEdit would cut it at 32,767).
    setMaxLength(std::numeric_limits<int>::max());
    setFrame(false);
    setFont(FieldStyle::font());
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

void EditableCellField::showValue(const QString &value)
{
    m_held.show(value);
}

void EditableCellField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // The view selects an opened editor's text; a held one shows its beginning instead.
    if (m_held.isHeld())
        setCursorPosition(0);
}

void EditableCellField::keyPressEvent(QKeyEvent *event)
{
    if (m_held.keyPress(event) != HeldText::Key::Passed)
        return;
    QLineEdit::keyPressEvent(event);
}

EditableCellDelegate::EditableCellDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QWidget *EditableCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                            const QModelIndex &index) const
{
    auto *field = new EditableCellField(parent);
    field->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
    return field;
}

void EditableCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *field = static_cast<EditableCellField *>(editor);
    // Only when the editor opens: a refresh while it is open must not undo typing.
    if (field->isModified())
        return;
    field->showValue(index.data(Qt::EditRole).toString());
}

void EditableCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *field = static_cast<EditableCellField *>(editor);
    // A held editor shows only the value's beginning, and the value stays.
    if (field->holdsLongText())
        return;
    model->setData(index, field->text(), Qt::EditRole);
}

} // namespace vantor

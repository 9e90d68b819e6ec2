#include "EditableCellField.h"

#include <limits>

#include "FieldStyle.h"

namespace vantor {

EditableCellField::EditableCellField(QWidget *parent) : QLineEdit(parent)
{
    // A cell shows and commits a long stored text whole (QLineEdit would cut it at 32,767).
    setMaxLength(std::numeric_limits<int>::max());
    setFrame(false);
    setFont(FieldStyle::font());
    setAttribute(Qt::WA_MacShowFocusRect, false);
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
    field->setText(index.data(Qt::EditRole).toString());
}

void EditableCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    model->setData(index, static_cast<EditableCellField *>(editor)->text(), Qt::EditRole);
}

} // namespace vantor

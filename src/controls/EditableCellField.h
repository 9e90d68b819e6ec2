#pragma once

#include <QLineEdit>
#include <QStyledItemDelegate>

namespace vantor {

// The in-place editor of a table cell: a plain line edit in the form's font.
class EditableCellField : public QLineEdit {
    Q_OBJECT

public:
    explicit EditableCellField(QWidget *parent = nullptr);
};

// Edits a table's cells with an EditableCellField. The view commits the text
// once when editing ends (Return, Tab, the focus leaving the cell; Escape
// drops the edit), and the model's setData is where it reaches the document.
class EditableCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit EditableCellDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

} // namespace vantor

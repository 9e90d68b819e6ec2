#pragma once

#include "HeldText.h"

#include <QLineEdit>
#include <QStyledItemDelegate>

namespace vantor {

// The in-place editor of a table cell: a plain line edit in the form's font.
// A value too long to edit is held (see HeldText): the cell commits nothing,
// and its value stays as it is, until Delete or Backspace clears it for a
// new text.
class EditableCellField : public QLineEdit {
    Q_OBJECT

public:
    explicit EditableCellField(QWidget *parent = nullptr);

    // Shows the cell's value: whole, or its beginning, held.
    void showValue(const QString &value);
    // A value too long to edit, which the editor shows the beginning of.
    bool holdsLongText() const { return m_held.isHeld(); }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    HeldText m_held{this};
};

// Edits a table's cells with an EditableCellField. The view commits the text
// once when editing ends (Return, Tab, the focus leaving the cell; Escape
// drops the edit), and the model's setData is where it reaches the document.
// A held value is not committed.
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

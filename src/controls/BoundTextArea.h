#pragma once

#include "TextBinding.h"

#include <QWidget>

#include <functional>

class QPlainTextEdit;

namespace vantor {

class LongTextEdit;

// A multi-line text area bound to a value of the document, of a fixed height,
// for texts of any length (see LongTextEdit).
// When editing ends (the focus leaves it, also by Tab, which moves the focus
// instead of inserting a tab) the full text goes to the setter, once. Text
// the user has not changed is handed back exactly as the getter gave it.
// Its own undo covers what was typed since the last commit, as a bound
// field's does.
class BoundTextArea : public QWidget {
    Q_OBJECT

public:
    BoundTextArea(Getter getter, Setter setter, int height, QWidget *parent = nullptr);

    QPlainTextEdit *textView() const;
    // The text as the setter would get it now.
    QString text() const;

    void commitEditing();
    bool isEditing() const { return m_editing; }
    // Typed text that has not been committed yet.
    bool hasTypedText() const;
    // Takes the focus without beginning an edit (see BoundTextField).
    void focusWithoutEditing(int cursorPosition);
    // Shows the getter's value again as an area just built would (see
    // BoundTextField).
    void showStoredValue();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Getter m_getter;
    Setter m_setter;
    LongTextEdit *m_textView;
    QString m_original;
    bool m_changed = false;
    bool m_editing = false;
    bool m_quietFocus = false;
};

} // namespace vantor

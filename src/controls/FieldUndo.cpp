/*
 * Lets undo and redo keys pass to the window's shortcuts from a text field with nothing of its own
 * to undo or redo. One event filter on the application asks fieldTakesUndoKey at such a key and
 * withholds the ShortcutOverride from the field when the answer is no.
 */
#include "FieldUndo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace vantor {

namespace {

class FieldUndoKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A field that accepts the override keeps the key from the window's
        // shortcuts; one that never sees it lets them have it.
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const bool undo = key->matches(QKeySequence::Undo);
        const bool redo = key->matches(QKeySequence::Redo);
        if (!undo && !redo)
            return false;
        if (!qobject_cast<QLineEdit *>(watched) && !qobject_cast<QPlainTextEdit *>(watched) &&
            !qobject_cast<QTextEdit *>(watched))
            return false;
        if (fieldTakesUndoKey(watched, redo))
            return false;
        // Returning true keeps the event from the field, and leaving it ignored tells Qt that
        // nobody claimed the key, so the shortcuts are tried.
        event->ignore();
        return true;
    }
};

} // namespace

bool fieldTakesUndoKey(const QObject *widget, bool redo)
{
    if (auto *line = qobject_cast<const QLineEdit *>(widget))
        return !line->isReadOnly() && (redo ? line->isRedoAvailable() : line->isUndoAvailable());
    // Stays null for a read-only text or another kind of widget; either way the key is not kept.
    const QTextDocument *document = nullptr;
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        document = plain->isReadOnly() ? nullptr : plain->document();
    else if (auto *rich = qobject_cast<const QTextEdit *>(widget))
        document = rich->isReadOnly() ? nullptr : rich->document();
    if (!document)
        return false;
    return redo ? document->isRedoAvailable() : document->isUndoAvailable();
}

void routeFieldUndoKeys()
{
    // Becomes null when the application deletes its child, so a later application object would get
    // a filter of its own.
    static QPointer<FieldUndoKeys> installed;
    if (installed || !qApp)
        return;
    installed = new FieldUndoKeys(qApp);
    qApp->installEventFilter(installed);
}

} // namespace vantor

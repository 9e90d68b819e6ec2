/*
 * Decides whether a widget can carry out an edit command, carries it out, and announces when the
 * answer may have changed. Checking and carrying out try the widget's type in the same order, and
 * the second repeats the check before it acts. Each watch follows its window's focused widget
 * through signals and an event filter; its signal carries no detail, so a listener has to ask
 * again. The watches share one list without a lock, so this belongs to the GUI thread.
 */
#include "EditCommands.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <vector>

namespace vantor {

namespace {

// Every window's watch, for the targets that announce their changes.
std::vector<EditFocusWatch *> &watches()
{
    // Bare pointers, not owners: a watch adds itself when constructed and takes itself out when
    // destroyed.
    static std::vector<EditFocusWatch *> all;
    return all;
}

bool clipboardHasText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

bool canEditLine(const QLineEdit &line, EditCommand command)
{
    // A hidden text is neither copied nor cut.
    const bool shown = line.echoMode() == QLineEdit::Normal;
    // Read-only bars only the commands that change text: with a word selected in a read-only line,
    // Copy is offered and Cut is not.
    const bool writable = !line.isReadOnly();
    switch (command) {
    case EditCommand::Undo: return writable && line.isUndoAvailable();
    case EditCommand::Redo: return writable && line.isRedoAvailable();
    case EditCommand::Cut: return writable && shown && line.hasSelectedText();
    case EditCommand::Copy: return shown && line.hasSelectedText();
    case EditCommand::Paste: return writable && clipboardHasText();
    case EditCommand::SelectAll: return !line.text().isEmpty();
    }
    // Reached only by a value outside the enumerators; with no default in the switch, a compiler
    // can warn when a new command has no case.
    return false;
}

// QPlainTextEdit and QTextEdit, which answer alike.
template <typename TextView>
bool canEditText(const TextView &view, EditCommand command)
{
    const bool writable = !view.isReadOnly();
    const QTextDocument &document = *view.document();
    switch (command) {
    case EditCommand::Undo: return writable && document.isUndoAvailable();
    case EditCommand::Redo: return writable && document.isRedoAvailable();
    case EditCommand::Cut: return writable && view.textCursor().hasSelection();
    case EditCommand::Copy: return view.textCursor().hasSelection();
    case EditCommand::Paste: return writable && view.canPaste();
    case EditCommand::SelectAll: return !document.isEmpty();
    }
    return false;
}

// Makes no check of its own, so call it only after canEdit said yes. A QLineEdit fits the template
// too, as its slots have the same names.
template <typename TextView>
void editText(TextView &view, EditCommand command)
{
    switch (command) {
    case EditCommand::Undo: view.undo(); break;
    case EditCommand::Redo: view.redo(); break;
    case EditCommand::Cut: view.cut(); break;
    case EditCommand::Copy: view.copy(); break;
    case EditCommand::Paste: view.paste(); break;
    case EditCommand::SelectAll: view.selectAll(); break;
    }
}

// A list or table selects all its rows only when it may select several.
bool canSelectAllRows(const QAbstractItemView &view)
{
    switch (view.selectionMode()) {
    case QAbstractItemView::MultiSelection:
    case QAbstractItemView::ExtendedSelection:
    case QAbstractItemView::ContiguousSelection:
        return view.model() && view.model()->rowCount(view.rootIndex()) > 0;
    default:
        return false;
    }
}

} // namespace

void EditTarget::editStateChanged(QWidget *self)
{
    for (EditFocusWatch *watch : watches()) {
        if (watch->target() == self)
            emit watch->changed();
    }
}

bool canEdit(const QWidget *widget, EditCommand command)
{
    // Visibility is asked relative to the window: a field on a hidden page is refused, while one
    // in a window that is itself hidden is not.
    if (!widget || !widget->isEnabled() || !widget->isVisibleTo(widget->window()))
        return false;
    // EditTarget comes first, so that a class derived from both it and a Qt view answers for
    // itself rather than by the general rules below.
    if (auto *target = dynamic_cast<const EditTarget *>(widget))
        return target->canEdit(command);
    if (auto *line = qobject_cast<const QLineEdit *>(widget))
        return canEditLine(*line, command);
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return canEditText(*plain, command);
    if (auto *rich = qobject_cast<const QTextEdit *>(widget))
        return canEditText(*rich, command);
    if (auto *view = qobject_cast<const QAbstractItemView *>(widget))
        return command == EditCommand::SelectAll && canSelectAllRows(*view);
    return false;
}

void edit(QWidget *widget, EditCommand command)
{
    // The widget may have changed since a menu was last updated. This also lets an item view past
    // only with Select All, which is why its branch ignores the command.
    if (!canEdit(widget, command))
        return;
    if (auto *target = dynamic_cast<EditTarget *>(widget))
        target->edit(command);
    else if (auto *line = qobject_cast<QLineEdit *>(widget))
        editText(*line, command);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
        editText(*plain, command);
    else if (auto *rich = qobject_cast<QTextEdit *>(widget))
        editText(*rich, command);
    else if (auto *view = qobject_cast<QAbstractItemView *>(widget))
        view->selectAll();
}

EditFocusWatch::EditFocusWatch(QWidget *window) : QObject(window), m_window(window)
{
    watches().push_back(this);
    connect(qApp, &QApplication::focusChanged, this, &EditFocusWatch::follow);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &EditFocusWatch::changed);
    // Picks up a widget that had the focus before the watch existed.
    follow();
}

EditFocusWatch::~EditFocusWatch()
{
    std::erase(watches(), this);
}

QWidget *EditFocusWatch::target() const
{
    return m_window->focusWidget();
}

void EditFocusWatch::edit(EditCommand command)
{
    vantor::edit(target(), command);
}

void EditFocusWatch::follow()
{
    QWidget *widget = target();
    // focusChanged is sent for the whole application, so the target may be the same as before; its
    // connections then stay as they are.
    if (widget != m_followed) {
        // Without this, focus going from one field to another and back would leave the first
        // connected twice, and a field out of focus would still be heard.
        for (const QMetaObject::Connection &connection : std::as_const(m_connections))
            disconnect(connection);
        m_connections.clear();
        if (m_followed)
            m_followed->removeEventFilter(this);
        m_followed = widget;
        if (widget) {
            // Read-only and enabled changes come as events.
            widget->installEventFilter(this);
            auto on = [this](auto *sender, auto signal) {
                m_connections << connect(sender, signal, this, &EditFocusWatch::changed);
            };
            if (auto *line = qobject_cast<QLineEdit *>(widget)) {
                // A line edit has no signals for undo and redo becoming available; its text
                // changes stand in for them.
                on(line, &QLineEdit::selectionChanged);
                on(line, &QLineEdit::textChanged);
            } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
                on(plain, &QPlainTextEdit::selectionChanged);
                on(plain, &QPlainTextEdit::textChanged);
                on(plain, &QPlainTextEdit::undoAvailable);
                on(plain, &QPlainTextEdit::redoAvailable);
            } else if (auto *rich = qobject_cast<QTextEdit *>(widget)) {
                on(rich, &QTextEdit::selectionChanged);
                on(rich, &QTextEdit::textChanged);
                on(rich, &QTextEdit::undoAvailable);
                on(rich, &QTextEdit::redoAvailable);
            } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
                if (view->selectionModel())
                    on(view->selectionModel(), &QItemSelectionModel::selectionChanged);
                if (QAbstractItemModel *model = view->model()) {
                    // Select All depends on there being a row: the first one inserted can make it
                    // possible, the last one removed ends it.
                    on(model, &QAbstractItemModel::rowsInserted);
                    on(model, &QAbstractItemModel::rowsRemoved);
                    on(model, &QAbstractItemModel::modelReset);
                    on(model, &QAbstractItemModel::layoutChanged);
                }
            }
        }
    }
    emit changed();
}

bool EditFocusWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_followed &&
        (event->type() == QEvent::ReadOnlyChange || event->type() == QEvent::EnabledChange))
        emit changed();
    // Only listens: the base class returns false, so the event still reaches the widget.
    return QObject::eventFilter(watched, event);
}

} // namespace vantor

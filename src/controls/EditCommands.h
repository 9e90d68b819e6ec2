#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace vantor {

// The Edit menu's commands on text and rows.
enum class EditCommand { Undo, Redo, Cut, Copy, Paste, SelectAll };

// A widget with Edit commands of its own, beyond what Qt's text fields and
// item views offer: the read-only document text, the versions table.
class EditTarget {
public:
    virtual ~EditTarget() = default;
    virtual bool canEdit(EditCommand command) const = 0;
    virtual void edit(EditCommand command) = 0;

protected:
    // Tells the Edit menus that what `self` can do may have changed (its
    // selection or text did); Qt's own widgets are followed through their
    // signals.
    static void editStateChanged(QWidget *self);
};

// Whether `widget`, the focused one, can carry out `command` now: a text
// field or area by its selection, its text, its undo, its read-only state and
// the clipboard; an item view with several rows to select, Select All; an
// EditTarget as it says; anything else nothing.
bool canEdit(const QWidget *widget, EditCommand command);
// Carries out `command` on `widget` when it can.
void edit(QWidget *widget, EditCommand command);

// Follows the focused widget of one window and says when what it can do may
// have changed: the focus moved, its selection, text, undo or read-only
// state changed, or the clipboard did.
class EditFocusWatch : public QObject {
    Q_OBJECT

public:
    explicit EditFocusWatch(QWidget *window);
    ~EditFocusWatch() override;

    // The window's focused widget, also while another window is active.
    QWidget *target() const;
    bool canEdit(EditCommand command) const { return vantor::canEdit(target(), command); }
    void edit(EditCommand command);

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QWidget *m_window;
    QPointer<QWidget> m_followed;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace vantor

/*
 * Notices when another program changes or deletes the open document's file and settles it with the
 * store. Watcher signals only restart a short timer; look() then has the store compare itself with
 * the disk, so the signals never decide what happened. A document without unsaved changes is
 * reloaded at once, while one with them gets a bar offering the choice. m_shown records which
 * message the bar holds, and m_missing keeps one deletion from being reported repeatedly.
 * confirmSave() makes the same disk check to ask before a save overwrites foreign changes.
 */
#include "OutsideChanges.h"

#include "MessageBar.h"
#include "Prompter.h"
#include "SourceStore.h"

#include <QFileInfo>
#include <QPointer>

namespace vantor {

OutsideChanges::OutsideChanges(SourceStore &store, MessageBar &bar, QWidget *dialogParent)
    : QObject(dialogParent), m_store(store), m_bar(bar), m_dialogParent(dialogParent)
{
    // Each signal restarts the timer, so a burst of writes leads to one look, quietMs after the
    // last of them.
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(quietMs);
    connect(&m_quiet, &QTimer::timeout, this, &OutsideChanges::look);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &OutsideChanges::fileOrFolderChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &OutsideChanges::fileOrFolderChanged);
    connect(&m_store, &SourceStore::documentStateDidChange, this, &OutsideChanges::documentStateChanged);
    connect(&m_bar, &MessageBar::buttonPressed, this, [this](int button) {
        // Cleared before acting, because reloadOnRequest() may put up a new message, whose state
        // must not be wiped afterwards.
        const Shown shown = m_shown;
        m_shown = Shown::Nothing;
        if (shown == Shown::Conflict && button == 0)
            reloadOnRequest();
        // "Keep My Changes" only dismisses: the next Save asks.
    });
    connect(&m_bar, &MessageBar::closed, this, [this] { m_shown = Shown::Nothing; });
    follow();
}

void OutsideChanges::follow()
{
    const std::optional<QUrl> &url = m_store.fileURL();
    const QString path = url ? url->toLocalFile() : QString();
    if (path != m_path) {
        // QFileSystemWatcher warns when it is given an empty list to remove.
        if (!m_watcher.files().isEmpty())
            m_watcher.removePaths(m_watcher.files());
        if (!m_watcher.directories().isEmpty())
            m_watcher.removePaths(m_watcher.directories());
        m_path = path;
        m_missing = false;
        // The folder is watched too, because a deleted file can't signal its own return: a new
        // file of that name shows up only as a folder change.
        if (!path.isEmpty())
            m_watcher.addPath(QFileInfo(path).absolutePath());
    }
    // A file replaced by another is watched no more; the new one is watched
    // again each time.
    if (!m_path.isEmpty() && !m_watcher.files().contains(m_path) && QFileInfo::exists(m_path))
        m_watcher.addPath(m_path);
}

void OutsideChanges::fileOrFolderChanged()
{
    // Comes first so that a file just put in place of the old one is watched again before its next
    // change.
    follow();
    m_quiet.start();
}

void OutsideChanges::documentStateChanged()
{
    follow();
    // Saved, or read again: what the bar said about the file is over.
    if (!m_store.isDirty() && (m_shown == Shown::Conflict || m_shown == Shown::Missing)) {
        m_shown = Shown::Nothing;
        m_bar.dismiss();
    }
    // With the flag cleared, a later deletion is reported anew.
    if (!m_store.isDirty())
        m_missing = false;
}

void OutsideChanges::look()
{
    if (m_path.isEmpty())
        return;
    SourceStore::DiskCheck check = m_store.checkDisk();
    switch (check.state) {
    case SourceStore::DiskCheck::State::Unchanged:
        if (m_missing) {
            // Back as it was, e.g. after a checkout of another branch and back.
            m_missing = false;
            if (m_shown == Shown::Missing) {
                m_shown = Shown::Nothing;
                m_bar.dismiss();
            }
        }
        return;
    case SourceStore::DiskCheck::State::Missing:
        // Any change in the folder starts another look while the file is gone; only the first one
        // tells the store and the user.
        if (m_missing)
            return;
        m_missing = true;
        m_store.fileWentMissing();
        show(Shown::Missing, tr("The file was deleted or moved by another program."));
        return;
    case SourceStore::DiskCheck::State::Changed:
        m_missing = false;
        // Unsaved changes are never overwritten here. Further writes by the other program leave a
        // conflict message that is already showing as it is.
        if (m_store.isDirty()) {
            if (m_shown != Shown::Conflict)
                show(Shown::Conflict, tr("The file was changed by another program."),
                     {tr("Reload"), tr("Keep My Changes")});
            return;
        }
        // Sent while the store still holds the old content. A failed read returns before
        // reloaded(), so a listener can't count on the two coming in pairs.
        emit aboutToReload();
        auto reloaded = m_store.reload(check);
        if (!reloaded) {
            show(Shown::Failure, tr("The file was changed by another program but could not be read: %1")
                                     .arg(QString::fromStdString(reloaded.error().message())));
            return;
        }
        show(Shown::Reloaded, tr("The file was changed by another program and has been reloaded."));
        // The local result hides the signal of the same name, hence the explicit this.
        emit this->reloaded();
        return;
    }
}

void OutsideChanges::reloadOnRequest()
{
    const QString name = QFileInfo(m_path).fileName();
    Alert alert;
    alert.style = Alert::Style::Warning;
    alert.text = tr("Discard your changes and reload “%1”?").arg(name);
    alert.informativeText = tr("The changes you made will be lost.");
    alert.buttons = {tr("Reload"), tr("Cancel")};
    alert.windowModal = true;
    // This object belongs to the dialog's parent and may be destroyed while the question is open;
    // the guarded pointer shows that before any member is touched.
    QPointer<OutsideChanges> self = this;
    const AlertAnswer answer = Prompter::current().ask(m_dialogParent, alert);
    if (!self || answer.button != 0)
        return;
    reload(true);
}

void OutsideChanges::reload(bool readAlways)
{
    SourceStore::DiskCheck check = m_store.checkDisk(readAlways);
    // The file may have vanished while the question was open; look() then reports it like any
    // other deletion.
    if (check.state == SourceStore::DiskCheck::State::Missing) {
        look();
        return;
    }
    emit aboutToReload();
    auto reloaded = m_store.reload(check);
    if (!reloaded) {
        show(Shown::Failure, tr("The file could not be read: %1").arg(QString::fromStdString(reloaded.error().message())));
        return;
    }
    m_bar.dismiss();
    m_shown = Shown::Nothing;
    emit this->reloaded();
}

bool OutsideChanges::confirmSave()
{
    // Only a changed file raises the question. A document without a file, an untouched file and a
    // missing one all go ahead, as there are no foreign changes to replace.
    if (m_path.isEmpty() || m_store.checkDisk().state != SourceStore::DiskCheck::State::Changed)
        return true;
    Alert alert;
    alert.style = Alert::Style::Warning;
    alert.text = tr("“%1” was changed by another program since you opened it.").arg(QFileInfo(m_path).fileName());
    alert.informativeText = tr("Saving replaces those changes with yours.");
    alert.buttons = {tr("Save Anyway"), tr("Cancel")};
    alert.windowModal = true;
    // Button 0 is the first in the list, "Save Anyway"; any other answer stops the save.
    return Prompter::current().ask(m_dialogParent, alert).button == 0;
}

void OutsideChanges::show(Shown shown, const QString &text, const QStringList &buttons)
{
    m_shown = shown;
    m_bar.showMessage(shown == Shown::Reloaded ? MessageBar::Kind::Information : MessageBar::Kind::Warning, text,
                      buttons);
}

} // namespace vantor

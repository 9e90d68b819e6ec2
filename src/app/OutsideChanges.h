#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

class QWidget;

namespace vantor {

class MessageBar;
class SourceStore;

// Keeps a document window in step with other programs that write its file
// (git, scripts, a second editor). It watches the file and its folder, since
// many programs save by renaming a new file over the old one, and looks at
// the file once it has been quiet for a moment. A document without unsaved
// changes is read again in place; one with unsaved changes is left alone and
// the bar offers to read the file again; a file that went away leaves the
// document unsaved, so that saving writes it back. What the document wrote
// itself is never news.
class OutsideChanges : public QObject {
    Q_OBJECT

public:
    // How long the file must stay quiet before it is looked at, so that a
    // program still writing it causes one look, not many.
    static constexpr int quietMs = 300;

    OutsideChanges(SourceStore &store, MessageBar &bar, QWidget *dialogParent);

    // Before saving: when the file holds what another program wrote since the
    // document last read or wrote it, asks whether to replace that. True
    // when saving may go ahead.
    bool confirmSave();

signals:
    // Around reading the file again over the document, so that the window
    // can keep what it shows in place.
    void aboutToReload();
    void reloaded();

private:
    void follow();
    void fileOrFolderChanged();
    void look();
    void reloadOnRequest();
    void reload(bool readAlways);
    void documentStateChanged();

    enum class Shown { Nothing, Reloaded, Conflict, Failure, Missing };
    void show(Shown shown, const QString &text, const QStringList &buttons = {});

    SourceStore &m_store;
    MessageBar &m_bar;
    QWidget *m_dialogParent;
    QFileSystemWatcher m_watcher;
    QTimer m_quiet;
    QString m_path;
    Shown m_shown = Shown::Nothing;
    bool m_missing = false;
};

} // namespace vantor

#pragma once

#include "AppMode.h"
#include "DiskFile.h"
#include "DocumentText.h"
#include "Result.h"
#include "SaveError.h"
#include "Selection.h"
#include "Source.h"
#include "SourceChange.h"
#include "SourceEdit.h"
#include "SourceLoadError.h"
#include "SourceRepair.h"
#include "SourceSerializer.h"

#include <QObject>
#include <QUndoCommand>
#include <QUndoStack>
#include <QUrl>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

class SourceStore;

// One step of a document's history: one or more edits made, taken back and
// made again as one, with the name the Edit menu shows and what the editor
// shows once it is undone or redone.
class SourceStep final : public QUndoCommand {
public:
    SourceStep(SourceStore &store, const QString &name, SourceEdits edits, const Selection &shows,
               const Selection &showsUndone);

    void redo() override;
    void undo() override;

    const Selection &shows(bool done) const { return done ? m_shows : m_showsUndone; }
    const SourceEdits &edits() const { return m_edits; }

private:
    SourceStore &m_store;
    SourceEdits m_edits;
    Selection m_shows;
    Selection m_showsUndone;
    bool m_pushed = false;
};

// One open document: its source, where it lives, whether it has unsaved
// changes, what the editor selects and the type it is edited as. Views read
// its current values, change them only through its operations and learn of
// every change from its signals, which are emitted synchronously before the
// operation returns. Main thread only.
//
// Every change the user makes is one step of the document's history
// (history()), named for the Edit menu. Undoing or redoing a step selects
// what it changed and has the forms show it (selectionDidChange, also when
// the selection stays), so that the user sees what came back. The unsaved
// mark follows the history's clean point: saving sets it, and undoing back to
// it leaves the document clean. Loading starts a new history.
class SourceStore : public QObject {
    Q_OBJECT

public:
    // The most apps that can be featured.
    static constexpr int maxFeatured = 5;

    // A new, clean document with the default source, the source selected and
    // the remembered type. Emits nothing and writes no preference.
    explicit SourceStore(QObject *parent = nullptr);

    const Source &source() const { return m_source; }
    const std::optional<QUrl> &fileURL() const { return m_fileURL; }
    // Where a document read from the web came from, until it is saved to a
    // file; it has no file URL meanwhile.
    const std::optional<QUrl> &address() const { return m_address; }
    // The name a document read from `address` goes by: the last part of its
    // path, else its host.
    static QString addressName(const QUrl &address);
    bool isDirty() const { return m_isDirty; }
    const Selection &selection() const { return m_selection; }
    AppMode mode() const { return m_mode; }

    // Emits selectionDidChange only when the value differs.
    void setSelection(const Selection &selection);
    // A different type is remembered for new documents and emits
    // modeDidChange; the source and the dirty flag stay as they are. Not a
    // step of the history: the type switch is switchMode.
    void setMode(AppMode mode);

    // Reads a file into the store, detects its type and records it among the
    // recent sources, and starts a new history: loading over a document (a
    // reload) leaves nothing of the old one to undo. On failure nothing
    // changes and nothing is emitted.
    // A file that is not quite a source fails with the repairs that
    // loadWithRepairs would make.
    Result<Done, SourceLoadError> load(const QUrl &fileURL);
    // A file read and decoded but not yet taken by a store: what load does
    // apart from changing the store, which readFile does on any thread (it
    // touches no store and nothing of the interface) and adoptFile then does
    // on the store's thread. adoptFile(readFile(url)) is load(url). A failure
    // is reported as load reports it; its message is translated only when a
    // translator was installed before readFile ran.
    // It comes with the text of each app as the preview's kept text holds
    // it, written by the threads that read the apps.
    struct FileRead {
        QUrl fileURL;
        DecodedSource decoded;
        DiskFile disk;
        DocumentText::AppTexts appTexts;
    };
    static Result<FileRead, SourceLoadError> readFile(const QUrl &fileURL);
    void adoptFile(FileRead &&file);
    // The same, but a file that is not quite a source is read with repairs,
    // which are returned. The document then keeps the file's location and
    // has unsaved changes, so the repaired text reaches the file only when the
    // user saves; nothing is written by opening.
    Result<std::vector<SourceRepair>, SourceLoadError> loadWithRepairs(const QUrl &fileURL);
    // The same for a source downloaded from `address` (bytes is what the
    // server sent): the document has no file, so that saving asks where to,
    // is not recorded among the recent sources and is not read again from
    // anywhere. A repaired one has unsaved changes.
    Result<Done, SourceLoadError> loadDownloaded(const QUrl &address, const std::string &bytes);
    Result<std::vector<SourceRepair>, SourceLoadError> loadDownloadedWithRepairs(const QUrl &address,
                                                                                 const std::string &bytes);
    // Writes the document atomically to its file; a failed write leaves the
    // old file intact and the document dirty.
    Result<Done, SaveError> save();
    // Writes to a new file and adopts it, recording it among the recent sources.
    Result<Done, SaveError> saveAs(const QUrl &fileURL);
    // Writes the same bytes atomically to another file without adopting it:
    // the file location and the dirty flag stay as they are.
    Result<Done, SaveError> exportCopy(const QUrl &fileURL) const;

    // What the file on disk holds now, against what the document last read
    // from it or wrote to it. A file whose stamp is as it was is not read;
    // one whose stamp changed is read and compared by its content, so that a
    // program that only touched it changes nothing.
    struct DiskCheck {
        enum class State { Unchanged, Changed, Missing };
        State state = State::Unchanged;
        std::string bytes;  // what a changed file holds, when it could be read
        std::string error;  // why a changed file could not be read
        FileStamp stamp;    // taken before reading
    };
    // With readAlways the file is read and given as changed whatever it
    // holds, to read it again over the document on request.
    DiskCheck checkDisk(bool readAlways = false);
    // Replaces the document with what another program wrote to its file,
    // read by checkDisk. The app selected before stays selected when an app
    // of the new content has its bundle identifier. The document is clean
    // afterwards and its file is not recorded again among the recent ones;
    // on failure nothing changes and nothing is emitted.
    Result<Done, SourceLoadError> reload(const DiskCheck &check);
    // The file was deleted or moved away by another program: the document
    // now has unsaved changes, so that saving writes it back where it was.
    void fileWentMissing();
    // What the document knows of its file.
    const DiskFile &diskFile() const { return m_disk; }
    // The app texts read with the file (FileRead::appTexts), handed over to
    // the document's kept text: while the file is being taken (a kept text
    // that is there already rebuilds on each of its signals) as a share,
    // afterwards once. Empty once handed over, and once the source has
    // changed. Changes nothing of the document.
    DocumentText::AppTexts takeAppTexts() const;

    // Takes over the text of a document that was being edited when the
    // program ended, with unsaved changes: at its file, or untitled without
    // one (with the address it was read from, when it came from the web), in
    // the type it was edited as. `diskHash` is the file's content as
    // it was when that work began, so that saving asks first when the file
    // holds something else now. Not recorded among the recent sources. On
    // failure nothing changes and nothing is emitted.
    Result<Done, SourceLoadError> recover(const std::string &text, const std::optional<QUrl> &fileURL,
                                          const std::optional<QUrl> &address, AppMode mode, const QByteArray &diskHash);

    // The text the file would get now; a fixed comment when it cannot be made.
    std::string jsonText() const;

    // Applies a change to the source and marks the document changed, whether
    // or not the change did anything. A caller whose change leaves the
    // content of every app that stays as it was (a field of the source, an
    // app added or removed) may say so with SourceChange::noApp(), so that
    // observers that keep something per app redo only what is new.
    //
    // Not a step: it cannot be undone, and neither can anything before it,
    // so it ends the history, and no state of the document is the saved one
    // any more until the next save. For setting up a document in code; what
    // the user does goes through the steps below.
    void update(const std::function<void(Source &)> &mutation, const SourceChange &change = SourceChange::allApps());
    // Applies a change to the selected app, as update does. With the source
    // selected nothing happens; when the selected app no longer exists the
    // document is still marked changed.
    void updateSelectedApp(const std::function<void(StoreApp &)> &mutation);

    // --- Steps: every change the user makes is one ---------------------------

    QUndoStack &history() { return m_history; }
    const QUndoStack &history() const { return m_history; }
    // True while a step is being undone or redone; nothing may start a step
    // then.
    bool isReplayingHistory() const { return m_replaying; }
    // True while a step undone or redone that only set fields to values is
    // being shown (selectionDidChange): a form of what it names may show the
    // values again in its controls rather than be built anew.
    bool isReplayingFieldsOnly() const { return m_replayingFieldsOnly; }

    // A field of the source, an app or an app's version set to a value, also
    // the value it has: each commit of a form is a step.
    template <class T>
    void setSourceField(const QString &name, T Source::*field, T value);
    template <class T>
    void setAppField(const QString &name, const QUuid &app, T StoreApp::*field, T value);
    template <class T>
    void setVersionField(const QString &name, const QUuid &app, size_t row, T AppVersion::*field, T value);

    // Appends an app ("Add App").
    void addApp(StoreApp app);
    // Removes an app ("Delete App"); the featured list stays as it is. False
    // when there is no such app.
    bool deleteApp(const QUuid &app);
    // Switches the type the source is edited and written as ("Change Type");
    // the same type changes nothing. The type is remembered as setMode does.
    void switchMode(AppMode mode);

    // Versions of an app put in at a row (clamped to the list), taken out of
    // rows (those not in the list left out; none, no step), or put in a new
    // order where the version at row i comes from row order[i] (anything but
    // a reordering of all rows, no step).
    void insertVersions(const QString &name, const QUuid &app, size_t at, std::vector<AppVersion> versions);
    void removeVersions(const QString &name, const QUuid &app, std::vector<size_t> rows);
    void reorderVersions(const QString &name, const QUuid &app, std::vector<size_t> order);

    // Several edits made as one step (an import), in order; `shows` is what
    // the editor shows once it is undone or redone.
    void perform(const QString &name, SourceEdits edits, const Selection &shows);

    // The selected app, read in place; null with the source selected or when
    // the selected app no longer exists. Valid until the source next changes.
    const StoreApp *selectedApp() const;
    // The index in source().apps of the app with this id, or -1.
    int indexOfApp(const QUuid &id) const;

    // Moves one app ("Move App"); `to` is an insertion position in the list
    // before the removal, as a table drop gives it. Out-of-range `from` does
    // nothing.
    void moveApp(int from, int to);
    // Adds or removes a bundle identifier in the featured list ("Feature
    // App", "Unfeature App"). Returns false, changing nothing, for a blank
    // identifier or when adding would go past `limit`.
    bool toggleFeatured(const std::string &bundleIdentifier, int limit = maxFeatured);
    bool isFeaturedBundleID(const std::string &bundleIdentifier) const;

    // Which apps the sourceDidChange being emitted may have changed; outside
    // that emission, and for a load, all of them.
    const SourceChange &announcedChange() const { return m_announcedChange; }

    // The featured list rebuilt in the order of `apps`, keeping only
    // identifiers of existing apps (compared as stored); absent rather than
    // empty.
    static std::optional<std::vector<std::string>>
    normalizedFeaturedApps(const std::optional<std::vector<std::string>> &featured, const std::vector<StoreApp> &apps);

signals:
    void documentDidLoad();
    void sourceDidChange();
    // Also emitted by the version editors after adding a version to the
    // selected app, so that the forms rebuild.
    void selectionDidChange();
    void modeDidChange();
    // The dirty flag or the file location may have changed.
    void documentStateDidChange();

private:
    friend class SourceStep;

    void markChanged(const SourceChange &change);
    // A document from the web has an address and no file URL.
    void adopt(DecodedSource &&decoded, const std::optional<QUrl> &fileURL, bool dirty, const Selection &selection,
               bool recordRecent = true, const std::optional<QUrl> &address = std::nullopt,
               DocumentText::AppTexts appTexts = {});
    // The hash of what was written, when written.
    Result<QByteArray, SaveError> write(const QUrl &fileURL) const;
    void announce(const SourceChange &change);
    void push(const QString &name, SourceEdits edits, const Selection &shows, const Selection &showsUndone);
    void push(const QString &name, std::unique_ptr<SourceEdit> edit, const Selection &shows);
    // Makes or takes back a step; `pushed` is false for the first time it is
    // made, when it is pushed.
    void replay(SourceStep &step, bool forward, bool pushed);
    // A new history, clean or with no clean state at all.
    void startHistory(bool dirty);
    void followHistory();

    QUndoStack m_history;
    bool m_replaying = false;
    bool m_replayingFieldsOnly = false;
    bool m_restartingHistory = false;
    Source m_source;
    std::optional<QUrl> m_fileURL;
    std::optional<QUrl> m_address;
    bool m_isDirty = false;
    Selection m_selection;
    AppMode m_mode;
    SourceChange m_announcedChange = SourceChange::allApps();
    DiskFile m_disk;
    mutable DocumentText::AppTexts m_appTexts;
    bool m_adopting = false;
    mutable bool m_appTextsTaken = false;
};

template <class T>
void SourceStore::setSourceField(const QString &name, T Source::*field, T value)
{
    push(name, makeFieldEdit(EditPlace::InSource{}, field, std::move(value)), Selection::source());
}

template <class T>
void SourceStore::setAppField(const QString &name, const QUuid &app, T StoreApp::*field, T value)
{
    push(name, makeFieldEdit(EditPlace::InApp{app}, field, std::move(value)), Selection::app(app));
}

template <class T>
void SourceStore::setVersionField(const QString &name, const QUuid &app, size_t row, T AppVersion::*field, T value)
{
    push(name, makeFieldEdit(EditPlace::InVersion{app, row}, field, std::move(value)), Selection::app(app));
}

} // namespace vantor

#pragma once

#include "AppMode.h"
#include "DiskFile.h"
#include "Result.h"
#include "SaveError.h"
#include "Selection.h"
#include "Source.h"
#include "SourceChange.h"
#include "SourceLoadError.h"
#include "SourceRepair.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

struct DecodedSource;

// One open document: its source, where it lives, whether it has unsaved
// changes, what the editor selects and the type it is edited as. Views read
// its current values, change them only through its operations and learn of
// every change from its signals, which are emitted synchronously before the
// operation returns. Main thread only.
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
    bool isDirty() const { return m_isDirty; }
    const Selection &selection() const { return m_selection; }
    AppMode mode() const { return m_mode; }

    // Emits selectionDidChange only when the value differs.
    void setSelection(const Selection &selection);
    // A different type is remembered for new documents and emits
    // modeDidChange; the source and the dirty flag stay as they are.
    void setMode(AppMode mode);

    // Reads a file into the store, detects its type and records it among the
    // recent sources. On failure nothing changes and nothing is emitted.
    // A file that is not quite a source fails with the repairs that
    // loadWithRepairs would make.
    Result<Done, SourceLoadError> load(const QUrl &fileURL);
    // The same, but a file that is not quite a source is read with repairs,
    // which are returned. The document then keeps the file's location and
    // has unsaved changes, so the repaired text reaches the file only when the
    // user saves; nothing is written by opening.
    Result<std::vector<SourceRepair>, SourceLoadError> loadWithRepairs(const QUrl &fileURL);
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

    // The text the file would get now; a fixed comment when it cannot be made.
    std::string jsonText() const;

    // Applies a change to the source and marks the document changed, whether
    // or not the change did anything. A caller whose change leaves the
    // content of every app that stays as it was (a field of the source, an
    // app added or removed) may say so with SourceChange::noApp(), so that
    // observers that keep something per app redo only what is new.
    void update(const std::function<void(Source &)> &mutation, const SourceChange &change = SourceChange::allApps());
    // Applies a change to the selected app. With the source selected nothing
    // happens; when the selected app no longer exists the document is still
    // marked changed.
    void updateSelectedApp(const std::function<void(StoreApp &)> &mutation);
    // The selected app, read in place; null with the source selected or when
    // the selected app no longer exists. Valid until the source next changes.
    const StoreApp *selectedApp() const;
    // The index in source().apps of the app with this id, or -1.
    int indexOfApp(const QUuid &id) const;

    // Moves one app; `to` is an insertion position in the list before the
    // removal, as a table drop gives it. Out-of-range `from` does nothing.
    void moveApp(int from, int to);
    // Adds or removes a bundle identifier in the featured list. Returns false,
    // changing nothing, for a blank identifier or when adding would go past
    // `limit`.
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
    void markChanged(const SourceChange &change);
    void adopt(DecodedSource &&decoded, const QUrl &fileURL, bool dirty, const Selection &selection,
               bool recordRecent = true);
    // The hash of what was written, when written.
    Result<QByteArray, SaveError> write(const QUrl &fileURL) const;

    Source m_source;
    std::optional<QUrl> m_fileURL;
    bool m_isDirty = false;
    Selection m_selection;
    AppMode m_mode;
    SourceChange m_announcedChange = SourceChange::allApps();
    DiskFile m_disk;
};

} // namespace vantor

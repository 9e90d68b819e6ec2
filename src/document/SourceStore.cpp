#include "SourceStore.h"

#include "BlankText.h"
#include "FileWriter.h"
#include "InputLimit.h"
#include "Preferences.h"
#include "QtText.h"
#include "RecentSources.h"
#include "SourceRepairer.h"
#include "SourceSerializer.h"
#include "SourceStoreRelay.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

namespace vantor {

namespace {

QString displayName(const QUrl &fileURL)
{
    QString name = QFileInfo(fileURL.toLocalFile()).fileName();
    return name.isEmpty() ? fileURL.toLocalFile() : name;
}

// "The file "NAME" could not be …: REASON", in the user's language.
std::string fileProblem(const char *text, const QUrl &fileURL, const QString &reason)
{
    return toUtf8(QCoreApplication::translate("SourceStore", text).arg(displayName(fileURL), reason));
}

// The whole file, with room for the parser's padding behind the text, so
// that it parses in place instead of first copying the whole file. No more
// than any input is read: an endless one (/dev/zero, a pipe) ends there.
Result<std::string, SourceLoadError> readSourceFile(const QUrl &fileURL)
{
    std::string error;
    auto bytes = readFileAtMost(QFile::encodeName(fileURL.toLocalFile()).toStdString(), error);
    if (!bytes)
        return SourceLoadError(SourceLoadError::Kind::UnreadableFile,
                               fileProblem(QT_TRANSLATE_NOOP("SourceStore", "The file \"%1\" could not be opened: %2"),
                                           fileURL, QString::fromLocal8Bit(error)));
    return std::move(*bytes);
}

SourceLoadError invalidSource(const QUrl &fileURL, const SourceJsonError &error, std::vector<SourceRepair> repairs)
{
    return SourceLoadError(SourceLoadError::Kind::InvalidSource,
                           fileProblem(QT_TRANSLATE_NOOP("SourceStore", "The file \"%1\" is not a valid source: %2"),
                                       fileURL, toQString(error.message())),
                           std::move(repairs));
}

SourceLoadError invalidDownload(const QUrl &address, const SourceJsonError &error, std::vector<SourceRepair> repairs)
{
    return SourceLoadError(
        SourceLoadError::Kind::InvalidSource,
        toUtf8(QCoreApplication::translate("SourceStore", "The source at \"%1\" is not a valid source: %2")
                   .arg(address.toDisplayString(), toQString(error.message()))),
        std::move(repairs));
}

QString translatedStep(const char *name)
{
    return QCoreApplication::translate("SourceStore", name);
}

// Both changes at once: one app only when both touch that one.
SourceChange merged(const std::optional<SourceChange> &a, const SourceChange &b)
{
    if (!a || a->apps() == SourceChange::Apps::None) return b;
    if (b.apps() == SourceChange::Apps::None) return *a;
    if (a->apps() == SourceChange::Apps::One && b.apps() == SourceChange::Apps::One && a->id() == b.id()) return b;
    return SourceChange::allApps();
}

} // namespace

SourceStep::SourceStep(SourceStore &store, const QString &name, SourceEdits edits, const Selection &shows,
                       const Selection &showsUndone)
    : m_store(store), m_edits(std::move(edits)), m_shows(shows), m_showsUndone(showsUndone)
{
    setText(name);
}

void SourceStep::redo()
{
    m_store.replay(*this, true, m_pushed);
    m_pushed = true;
}

void SourceStep::undo()
{
    m_store.replay(*this, false, true);
}

SourceStore::SourceStore(QObject *parent)
    : QObject(parent), m_source(Source::makeDefault()), m_mode(Preferences::rememberedMode())
{
    SourceStoreRelay::instance().attach(this);
    // Steps undone or redone other than one at a time (a history view) are
    // followed here; one at a time, replay has already said so.
    connect(&m_history, &QUndoStack::indexChanged, this, &SourceStore::followHistory);
    connect(&m_history, &QUndoStack::cleanChanged, this, &SourceStore::followHistory);
}

void SourceStore::followHistory()
{
    if (m_restartingHistory) return;
    const bool dirty = !m_history.isClean();
    if (dirty == m_isDirty) return;
    m_isDirty = dirty;
    emit documentStateDidChange();
}

void SourceStore::startHistory(bool dirty)
{
    m_restartingHistory = true;
    m_history.clear();
    if (dirty) m_history.resetClean();
    m_restartingHistory = false;
    m_isDirty = dirty;
}

void SourceStore::setSelection(const Selection &selection)
{
    if (selection == m_selection) return;
    m_selection = selection;
    emit selectionDidChange();
}

void SourceStore::setMode(AppMode mode)
{
    if (mode == m_mode) return;
    m_mode = mode;
    Preferences::setRememberedMode(mode);
    emit modeDidChange();
}

Result<Done, SourceLoadError> SourceStore::load(const QUrl &fileURL)
{
    auto file = readFile(fileURL);
    if (!file) return file.error();
    adoptFile(std::move(file).value());
    return Done{};
}

Result<SourceStore::FileRead, SourceLoadError> SourceStore::readFile(const QUrl &fileURL)
{
    // Stamped before reading: a write while it is read leaves a stamp that
    // differs, so the next look at the file compares its content.
    const FileStamp stamp = FileStamp::of(fileURL.toLocalFile());
    auto read = readSourceFile(fileURL);
    if (!read) return read.error();
    auto bytes = std::make_shared<const std::string>(std::move(*read));

    // The bytes are hashed on a thread of their own while they are parsed;
    // each lets go of them when done.
    QByteArray hash;
    std::thread hasher;
    try {
        hasher = std::thread([&hash, shared = bytes]() mutable {
            hash = ContentHash::of(*shared);
            shared.reset();
        });
    } catch (const std::system_error &) {
        hash = ContentHash::of(*bytes);
    }
    struct Joined {
        std::thread &thread;
        ~Joined()
        {
            if (thread.joinable()) thread.join();
        }
    } joined{hasher};

    // Each app's text, written by the thread that read it, in a text of
    // its own per chunk.
    DocumentText::AppTexts appTexts;
    std::vector<std::string> scratch;
    const SourceSerializer::AppVisitor visitor{
        [&](size_t chunks, size_t count, AppMode mode) {
            scratch.assign(chunks, std::string());
            appTexts.begin(count, mode);
        },
        [&](size_t chunk, size_t index, const StoreApp &app) { appTexts.write(index, app, scratch[chunk]); }};
    // A pipe or a device cannot be read again: its bytes stay.
    const std::shared_ptr<const std::string> kept = QFileInfo(fileURL.toLocalFile()).isFile() ? nullptr : bytes;
    auto decoded = SourceSerializer::decodeReleasing(bytes, &visitor);
    if (hasher.joinable()) hasher.join();
    if (!decoded) {
        // Only a failed read pays for looking at what repairs would do. The
        // bytes of a file may be gone by now: they are read again, and looked
        // at only while they are still what failed.
        if (!bytes) bytes = kept;
        std::vector<SourceRepair> repairs;
        std::optional<std::string> again;
        if (!bytes) {
            std::string error;
            again = readFileAtMost(QFile::encodeName(fileURL.toLocalFile()).toStdString(), error);
        }
        const std::string *failed = bytes ? bytes.get() : again && ContentHash::of(*again) == hash ? &*again : nullptr;
        if (failed) {
            auto repaired = SourceRepairer::decodeRepaired(*failed, decoded.error());
            if (repaired) repairs = std::move(repaired->repairs);
        }
        return invalidSource(fileURL, decoded.error(), std::move(repairs));
    }
    return FileRead{fileURL, std::move(decoded).value(), {stamp, hash}, std::move(appTexts)};
}

void SourceStore::adoptFile(FileRead &&file)
{
    adopt(std::move(file.decoded), file.fileURL, false, Selection::source(), true, std::nullopt,
          std::move(file.appTexts));
    m_disk = file.disk;
}

Result<std::vector<SourceRepair>, SourceLoadError> SourceStore::loadWithRepairs(const QUrl &fileURL)
{
    const FileStamp stamp = FileStamp::of(fileURL.toLocalFile());
    auto bytes = readSourceFile(fileURL);
    if (!bytes) return bytes.error();
    auto repaired = SourceRepairer::decode(*bytes);
    if (!repaired) return invalidSource(fileURL, repaired.error(), {});
    const bool dirty = !repaired->repairs.empty();
    m_disk = {stamp, ContentHash::of(*bytes)};
    adopt(std::move(repaired->decoded), fileURL, dirty, Selection::source());
    return std::move(repaired->repairs);
}

QString SourceStore::addressName(const QUrl &address)
{
    const QString name = address.adjusted(QUrl::StripTrailingSlash).fileName(QUrl::FullyDecoded);
    return name.isEmpty() ? address.host(QUrl::FullyDecoded) : name;
}

Result<Done, SourceLoadError> SourceStore::loadDownloaded(const QUrl &address, const std::string &bytes)
{
    auto decoded = SourceSerializer::decode(bytes);
    if (!decoded) {
        auto repaired = SourceRepairer::decodeRepaired(bytes, decoded.error());
        return invalidDownload(address, decoded.error(),
                               repaired ? std::move(repaired->repairs) : std::vector<SourceRepair>{});
    }
    m_disk = {};
    adopt(std::move(decoded).value(), std::nullopt, false, Selection::source(), false, address);
    return Done{};
}

Result<std::vector<SourceRepair>, SourceLoadError> SourceStore::loadDownloadedWithRepairs(const QUrl &address,
                                                                                         const std::string &bytes)
{
    auto repaired = SourceRepairer::decode(bytes);
    if (!repaired) return invalidDownload(address, repaired.error(), {});
    m_disk = {};
    adopt(std::move(repaired->decoded), std::nullopt, !repaired->repairs.empty(), Selection::source(), false, address);
    return std::move(repaired->repairs);
}

SourceStore::DiskCheck SourceStore::checkDisk(bool readAlways)
{
    DiskCheck check;
    if (!m_fileURL) return check;
    const QString path = m_fileURL->toLocalFile();
    check.stamp = FileStamp::of(path);
    if (!check.stamp.exists) {
        check.state = DiskCheck::State::Missing;
        return check;
    }
    if (check.stamp == m_disk.stamp && !readAlways) return check;
    std::string error;
    auto bytes = readFileAtMost(QFile::encodeName(path).toStdString(), error);
    if (!bytes) {
        check.state = DiskCheck::State::Changed;
        check.error = fileProblem(QT_TRANSLATE_NOOP("SourceStore", "The file \"%1\" could not be opened: %2"),
                                  *m_fileURL, QString::fromLocal8Bit(error));
        return check;
    }
    if (!readAlways && ContentHash::of(*bytes) == m_disk.hash) {
        // Touched or written again with the same bytes: nothing to tell, and
        // no need to read it again while its stamp stays.
        m_disk.stamp = check.stamp;
        return check;
    }
    check.state = DiskCheck::State::Changed;
    check.bytes = std::move(*bytes);
    return check;
}

Result<Done, SourceLoadError> SourceStore::reload(const DiskCheck &check)
{
    if (!m_fileURL) return SourceLoadError(SourceLoadError::Kind::UnreadableFile, {});
    if (!check.error.empty()) return SourceLoadError(SourceLoadError::Kind::UnreadableFile, check.error);
    auto decoded = SourceSerializer::decode(check.bytes);
    if (!decoded) return invalidSource(*m_fileURL, decoded.error(), {});
    Selection selection = Selection::source();
    if (const StoreApp *selected = selectedApp()) {
        for (const StoreApp &app : decoded->source.apps) {
            if (app.bundleIdentifier == selected->bundleIdentifier) {
                selection = Selection::app(app.id);
                break;
            }
        }
    }
    m_disk = {check.stamp, ContentHash::of(check.bytes)};
    adopt(std::move(decoded).value(), *m_fileURL, false, selection, false);
    return Done{};
}

Result<Done, SourceLoadError> SourceStore::recover(const std::string &text, const std::optional<QUrl> &fileURL,
                                                  const std::optional<QUrl> &address, AppMode mode,
                                                  const QByteArray &diskHash)
{
    auto decoded = SourceSerializer::decode(text);
    if (!decoded) {
        return SourceLoadError(
            SourceLoadError::Kind::InvalidSource,
            toUtf8(QCoreApplication::translate("SourceStore", "The recovered text is not a valid source: %1")
                       .arg(toQString(decoded.error().message()))));
    }
    decoded->mode = mode;
    // No stamp: the first look at the file compares its content.
    m_disk = {FileStamp(), diskHash};
    adopt(std::move(decoded).value(), fileURL, true, Selection::source(), false, fileURL ? std::nullopt : address);
    return Done{};
}

void SourceStore::fileWentMissing()
{
    // The content it had is remembered: should the same file come back, it is
    // not news.
    m_disk.stamp = FileStamp();
    if (m_isDirty) return;
    m_isDirty = true;
    emit documentStateDidChange();
}

void SourceStore::adopt(DecodedSource &&decoded, const std::optional<QUrl> &fileURL, bool dirty,
                        const Selection &selection, bool recordRecent, const std::optional<QUrl> &address,
                        DocumentText::AppTexts appTexts)
{
    m_source = std::move(decoded.source);
    // Before anything is emitted: a kept text rebuilds on the type's change.
    m_appTexts = std::move(appTexts);
    m_appTextsTaken = false;
    m_adopting = true;
    setMode(decoded.mode);
    m_fileURL = fileURL;
    m_address = address;
    startHistory(dirty);
    setSelection(selection);
    if (recordRecent && fileURL) RecentSources::add(*fileURL);
    emit documentDidLoad();
    emit sourceDidChange();
    emit documentStateDidChange();
    m_adopting = false;
    if (m_appTextsTaken) m_appTexts = {};
}

DocumentText::AppTexts SourceStore::takeAppTexts() const
{
    m_appTextsTaken = true;
    if (m_adopting) return m_appTexts;
    return std::move(m_appTexts);
}

Result<QByteArray, SaveError> SourceStore::write(const QUrl &fileURL) const
{
    // The text goes piece by piece to a temporary file beside the target that
    // replaces it only once complete, so a failure leaves the old file as it
    // was and a large source is never held as one text. The encoder hands
    // over nothing when the source cannot be encoded, so that is reported
    // before the file is touched.
    QSaveFile file(fileURL.toLocalFile());
    FileWriter writer(file);
    ContentHash hash;
    bool opened = false;
    QString openProblem;
    auto encoded = SourceSerializer::encode(m_source, m_mode, [&](std::string_view piece) {
        if (!opened) {
            opened = true;
            // The temporary file would take the place of whatever is there:
            // a device or a pipe would become a regular file.
            const QFileInfo target(file.fileName());
            if (target.exists() && !target.isFile())
                openProblem = QCoreApplication::translate("SourceStore", "It is not a regular file, so it is left as it is.");
            else if (!file.open(QIODevice::WriteOnly))
                openProblem = file.errorString();
        }
        if (openProblem.isEmpty()) {
            writer.write(piece);
            hash.add(piece);
        }
    });
    if (!encoded) return SaveError::encoding(encoded.error().message());
    if (!openProblem.isEmpty() || !writer.finish()) {
        return SaveError::writing(fileProblem(QT_TRANSLATE_NOOP("SourceStore", "The file \"%1\" could not be saved: %2"),
                                              fileURL, openProblem.isEmpty() ? writer.errorString() : openProblem));
    }
    return hash.result();
}

Result<Done, SaveError> SourceStore::exportCopy(const QUrl &fileURL) const
{
    auto written = write(fileURL);
    if (!written) return written.error();
    return Done{};
}

Result<Done, SaveError> SourceStore::save()
{
    if (!m_fileURL) return SaveError::needsDestination();
    auto written = write(*m_fileURL);
    if (!written) return written.error();
    m_disk = {FileStamp::of(m_fileURL->toLocalFile()), *written};
    m_source.duplicateKeys.clear(); // the file names each key once now
    m_isDirty = false;
    m_history.setClean();
    emit documentStateDidChange();
    return Done{};
}

Result<Done, SaveError> SourceStore::saveAs(const QUrl &fileURL)
{
    auto written = write(fileURL);
    if (!written) return written.error();
    m_disk = {FileStamp::of(fileURL.toLocalFile()), *written};
    m_source.duplicateKeys.clear();
    m_fileURL = fileURL;
    m_address.reset();
    m_isDirty = false;
    m_history.setClean();
    emit documentStateDidChange();
    RecentSources::add(fileURL);
    return Done{};
}

std::string SourceStore::jsonText() const
{
    return SourceSerializer::encodeString(m_source, m_mode);
}

void SourceStore::markChanged(const SourceChange &change)
{
    // A change outside the history: nothing before it can be undone, and no
    // state the history could reach is the saved one.
    startHistory(true);
    announce(change);
}

void SourceStore::announce(const SourceChange &change)
{
    m_appTexts = {};
    m_announcedChange = change;
    emit sourceDidChange();
    m_announcedChange = SourceChange::allApps();
    emit documentStateDidChange();
}

void SourceStore::update(const std::function<void(Source &)> &mutation, const SourceChange &change)
{
    mutation(m_source);
    markChanged(change);
}

void SourceStore::updateSelectedApp(const std::function<void(StoreApp &)> &mutation)
{
    if (m_selection.isSource()) return;
    const int index = indexOfApp(m_selection.appID());
    if (index >= 0) mutation(m_source.apps[size_t(index)]);
    markChanged(SourceChange::oneApp(m_selection.appID()));
}

void SourceStore::push(const QString &name, SourceEdits edits, const Selection &shows, const Selection &showsUndone)
{
    // A step begun while another is undone or redone would land in the middle
    // of the history; what the user typed is committed before that starts.
    if (m_replaying) return;
    m_history.push(new SourceStep(*this, name, std::move(edits), shows, showsUndone));
}

void SourceStore::push(const QString &name, std::unique_ptr<SourceEdit> edit, const Selection &shows)
{
    SourceEdits edits;
    edits.push_back(std::move(edit));
    push(name, std::move(edits), shows, shows);
}

void SourceStore::perform(const QString &name, SourceEdits edits, const Selection &shows)
{
    push(name, std::move(edits), shows, shows);
}

void SourceStore::replay(SourceStep &step, bool forward, bool pushed)
{
    const bool wasReplaying = m_replaying;
    m_replaying = pushed;
    AppMode mode = m_mode;
    EditedDocument document{m_source, mode};
    std::optional<SourceChange> change;
    const SourceEdits &edits = step.edits();
    for (size_t i = 0; i < edits.size(); ++i) {
        SourceEdit &edit = *edits[forward ? i : edits.size() - 1 - i];
        if (forward) edit.apply(document);
        else edit.revert(document);
        if (auto touched = edit.change()) change = merged(change, *touched);
    }
    // The history moves on once the step returns: observers see where it
    // will be. A new step is never the clean state.
    const int index = m_history.index() + (forward ? 1 : -1);
    m_isDirty = !pushed || index != m_history.cleanIndex();
    setMode(mode);
    if (change) announce(*change);
    else emit documentStateDidChange();
    if (pushed) {
        // What came back is shown, also when it is what is selected.
        const Selection &shows = step.shows(forward);
        if (shows != m_selection) m_selection = shows;
        m_replayingFieldsOnly = std::all_of(edits.begin(), edits.end(),
                                            [](const std::unique_ptr<SourceEdit> &edit) { return edit->setsFieldOnly(); });
        emit selectionDidChange();
        m_replayingFieldsOnly = false;
    }
    m_replaying = wasReplaying;
}

void SourceStore::addApp(StoreApp app)
{
    const QUuid id = app.id;
    SourceEdits edits;
    edits.push_back(AppPresence::inserting(m_source.apps.size(), std::move(app)));
    push(translatedStep(QT_TRANSLATE_NOOP("SourceStore", "Add App")), std::move(edits), Selection::app(id),
         Selection::source());
}

bool SourceStore::deleteApp(const QUuid &app)
{
    const int index = indexOfApp(app);
    if (index < 0) return false;
    SourceEdits edits;
    edits.push_back(AppPresence::removing(size_t(index)));
    push(translatedStep(QT_TRANSLATE_NOOP("SourceStore", "Delete App")), std::move(edits), Selection::source(),
         Selection::app(app));
    return true;
}

void SourceStore::switchMode(AppMode mode)
{
    if (mode == m_mode) return;
    push(translatedStep(QT_TRANSLATE_NOOP("SourceStore", "Change Type")), std::make_unique<ModeSwitch>(mode),
         m_selection);
}

void SourceStore::insertVersions(const QString &name, const QUuid &app, size_t at, std::vector<AppVersion> versions)
{
    const int index = indexOfApp(app);
    if (index < 0 || versions.empty()) return;
    at = std::min(at, m_source.apps[size_t(index)].versions.size());
    push(name, VersionsPresence::inserting(app, at, std::move(versions)), Selection::app(app));
}

void SourceStore::removeVersions(const QString &name, const QUuid &app, std::vector<size_t> rows)
{
    const int index = indexOfApp(app);
    if (index < 0) return;
    const size_t count = m_source.apps[size_t(index)].versions.size();
    rows.erase(std::remove_if(rows.begin(), rows.end(), [count](size_t row) { return row >= count; }), rows.end());
    if (rows.empty()) return;
    push(name, VersionsPresence::removing(app, std::move(rows)), Selection::app(app));
}

void SourceStore::reorderVersions(const QString &name, const QUuid &app, std::vector<size_t> order)
{
    const int index = indexOfApp(app);
    if (index < 0) return;
    const size_t count = m_source.apps[size_t(index)].versions.size();
    if (order.size() != count) return;
    std::vector<bool> seen(count, false);
    std::vector<uint32_t> from;
    from.reserve(count);
    for (size_t row : order) {
        if (row >= count || seen[row]) return;
        seen[row] = true;
        from.push_back(uint32_t(row));
    }
    push(name, std::make_unique<VersionsOrder>(app, std::move(from)), Selection::app(app));
}

const StoreApp *SourceStore::selectedApp() const
{
    if (m_selection.isSource()) return nullptr;
    const int index = indexOfApp(m_selection.appID());
    return index >= 0 ? &m_source.apps[size_t(index)] : nullptr;
}

int SourceStore::indexOfApp(const QUuid &id) const
{
    const auto &apps = m_source.apps;
    auto it = std::find_if(apps.begin(), apps.end(), [&](const StoreApp &app) { return app.id == id; });
    return it == apps.end() ? -1 : int(it - apps.begin());
}

void SourceStore::moveApp(int from, int to)
{
    const auto count = std::ptrdiff_t(m_source.apps.size());
    if (from < 0 || from >= count) return;
    // The moved app is shown where it was moved: in the list, the app; in
    // the source form's grid, the source.
    const Selection shows = m_selection.isApp() ? Selection::app(m_source.apps[size_t(from)].id) : Selection::source();
    push(translatedStep(QT_TRANSLATE_NOOP("SourceStore", "Move App")),
         std::make_unique<AppMove>(size_t(from), size_t(std::max(to, 0)), size_t(count)), shows);
}

bool SourceStore::toggleFeatured(const std::string &bundleIdentifier, int limit)
{
    const std::string trimmed(trimmedText(bundleIdentifier));
    if (trimmed.empty()) return false;
    std::vector<std::string> featured = m_source.featuredApps.value_or(std::vector<std::string>{});
    auto it = std::find(featured.begin(), featured.end(), trimmed);
    const bool featuring = it == featured.end();
    if (!featuring) {
        featured.erase(it);
    } else {
        if (std::ptrdiff_t(featured.size()) >= limit) return false;
        featured.push_back(trimmed);
    }
    push(featuring ? translatedStep(QT_TRANSLATE_NOOP("SourceStore", "Feature App"))
                   : translatedStep(QT_TRANSLATE_NOOP("SourceStore", "Unfeature App")),
         makeFieldEdit(EditPlace::InSource{}, &Source::featuredApps, normalizedFeaturedApps(featured, m_source.apps)),
         m_selection);
    return true;
}

bool SourceStore::isFeaturedBundleID(const std::string &bundleIdentifier) const
{
    const std::string_view trimmed = trimmedText(bundleIdentifier);
    if (trimmed.empty() || !m_source.featuredApps) return false;
    const auto &featured = *m_source.featuredApps;
    return std::find(featured.begin(), featured.end(), trimmed) != featured.end();
}

std::optional<std::vector<std::string>>
SourceStore::normalizedFeaturedApps(const std::optional<std::vector<std::string>> &featured,
                                    const std::vector<StoreApp> &apps)
{
    if (!featured || featured->empty()) return std::nullopt;
    std::vector<std::string> result;
    for (const StoreApp &app : apps)
        if (std::find(featured->begin(), featured->end(), app.bundleIdentifier) != featured->end())
            result.push_back(app.bundleIdentifier);
    if (result.empty()) return std::nullopt;
    return result;
}

} // namespace vantor

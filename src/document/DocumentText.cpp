#include "DocumentText.h"

#include "ParallelChunks.h"
#include "RecordWriter.h"
#include "SourceSerializer.h"
#include "SourceStore.h"

#include <QHashFunctions>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <unordered_map>

namespace vantor {

namespace {

struct UuidHash {
    size_t operator()(const QUuid &id) const { return qHash(id); }
};

constexpr size_t taken = size_t(-1);

} // namespace

void DocumentText::Lines::assign(std::string &&newText)
{
    shared = std::make_shared<std::string>(std::move(newText));
    index();
}

std::string &DocumentText::Lines::rewritable()
{
    if (shared && shared.use_count() == 1) {
        // A snapshot lets go of a piece on the thread that read it: the fence
        // orders that reading before the piece is written again here.
        std::atomic_thread_fence(std::memory_order_acquire);
        shared->clear();
    } else {
        shared = std::make_shared<std::string>();
    }
    return *shared;
}

void DocumentText::Lines::index()
{
    const std::string_view text = this->text();
    starts.clear();
    starts.reserve(size_t(std::count(text.begin(), text.end(), '\n')) + 1);
    longest = 0;
    const char *begin = text.data(), *end = begin + text.size();
    for (const char *start = begin; start < end;) {
        const char *lineEnd = static_cast<const char *>(std::memchr(start, '\n', size_t(end - start)));
        if (!lineEnd) lineEnd = end;
        starts.push_back(uint32_t(start - begin));
        longest = std::max(longest, size_t(lineEnd - start));
        start = lineEnd + 1;
    }
}

std::string_view DocumentText::Lines::line(size_t index) const
{
    size_t start = starts[index];
    const std::string_view text = this->text();
    size_t end = index + 1 < starts.size() ? starts[index + 1] : text.size();
    if (end > start && text[end - 1] == '\n') --end;
    return text.substr(start, end - start);
}

DocumentText::AppTexts::AppTexts() = default;
DocumentText::AppTexts::AppTexts(const AppTexts &) = default;
DocumentText::AppTexts::AppTexts(AppTexts &&) noexcept = default;
DocumentText::AppTexts &DocumentText::AppTexts::operator=(const AppTexts &) = default;
DocumentText::AppTexts &DocumentText::AppTexts::operator=(AppTexts &&) noexcept = default;
DocumentText::AppTexts::~AppTexts() = default;

void DocumentText::AppTexts::begin(size_t count, AppMode mode)
{
    m_apps.clear();
    m_apps.resize(count);
    m_mode = mode;
}

void DocumentText::AppTexts::write(size_t index, const StoreApp &app, std::string &scratch)
{
    AppText &text = m_apps[index];
    text.id = app.id;
    // Written in the thread's own text and copied once to its exact size:
    // these are kept, for as long as the app stays as it was read.
    scratch.clear();
    text.failed = !RecordWriter(m_mode).appendAppItem(app, false, scratch);
    text.lines.assign(text.failed ? std::string() : std::string(scratch));
}

DocumentText::DocumentText(const SourceStore &store, QObject *parent) : QObject(parent), m_store(store)
{
    m_failure.assign(std::string(SourceSerializer::failedEncodeText));
    connect(&store, &SourceStore::sourceDidChange, this, [this] { rebuild(false); });
    // The type decides which keys every app writes.
    connect(&store, &SourceStore::modeDidChange, this, [this] { rebuild(true); });
    rebuild(true);
}

bool DocumentText::takeAppTexts()
{
    AppTexts read = m_store.takeAppTexts();
    const std::vector<StoreApp> &apps = m_store.source().apps;
    if (read.m_apps.empty() || read.m_mode != m_store.mode() || read.m_apps.size() != apps.size()
        || !std::equal(apps.begin(), apps.end(), read.m_apps.begin(),
                       [](const StoreApp &app, const AppText &text) { return text.id == app.id; }))
        return false;
    // Every line is new, as after any load.
    const size_t linesBefore = m_firstLines.empty() ? 0 : lineCount();
    writeFrame();
    m_apps = std::move(read.m_apps);
    sumUp();
    m_lastChange = {0, linesBefore, lineCount()};
    emit textChanged();
    return true;
}

void DocumentText::rebuild(bool allApps)
{
    if (takeAppTexts()) return;
    const std::vector<StoreApp> &apps = m_store.source().apps;
    const SourceChange change = allApps ? SourceChange::allApps() : m_store.announcedChange();
    // The text before a change that can touch only a few apps, to tell which
    // lines changed; holding it makes the changed apps write into new
    // storage. A change of every app is told as a change of every line.
    const bool narrowed = change.apps() != SourceChange::Apps::All && !m_failedApps && !m_apps.empty();
    const Snapshot before = narrowed ? snapshot() : Snapshot();
    const size_t linesBefore = m_firstLines.empty() ? 0 : lineCount();
    writeFrame();

    // Each app keeps its text when the change cannot have touched it; the
    // others are written again, into the storage of their old text.
    std::vector<AppText> old = std::move(m_apps);
    m_apps.clear();
    m_apps.resize(apps.size());
    std::vector<size_t> stale;
    auto keeps = [&](const StoreApp &app) {
        return change.apps() == SourceChange::Apps::None
               || (change.apps() == SourceChange::Apps::One && app.id != change.id());
    };
    if (old.size() == apps.size()
        && std::equal(old.begin(), old.end(), apps.begin(),
                      [](const AppText &text, const StoreApp &app) { return text.id == app.id; })) {
        for (size_t i = 0; i < apps.size(); ++i) {
            m_apps[i] = std::move(old[i]);
            if (!keeps(apps[i])) stale.push_back(i);
        }
    } else {
        // Reordered, added or removed: find each app's text by its id. An id
        // that two apps share says nothing about which text is whose, so
        // those are written again.
        std::unordered_map<QUuid, size_t, UuidHash> byID;
        byID.reserve(old.size());
        for (size_t j = 0; j < old.size(); ++j) {
            auto [it, inserted] = byID.try_emplace(old[j].id, j);
            if (!inserted) it->second = taken;
        }
        for (size_t i = 0; i < apps.size(); ++i) {
            auto it = byID.find(apps[i].id);
            const bool found = it != byID.end() && it->second != taken;
            if (found) {
                m_apps[i] = std::move(old[it->second]);
                it->second = taken;
            }
            if (!found || !keeps(apps[i])) stale.push_back(i);
        }
    }
    writeApps(stale);
    sumUp();
    if (narrowed && !m_failedApps)
        m_lastChange = changeFrom(before, linesBefore);
    else
        m_lastChange = {0, linesBefore, lineCount()};
    emit textChanged();
}

namespace {

// A piece of the text as it shows: the last app's item has no comma.
struct ShownPiece {
    const std::string *text;
    bool lastApp;
    bool operator==(const ShownPiece &other) const
    {
        return lastApp == other.lastApp && (text == other.text || *text == *other.text);
    }
};

std::vector<ShownPiece> shownPieces(std::vector<const std::string *> texts)
{
    std::vector<ShownPiece> pieces;
    pieces.reserve(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) pieces.push_back({texts[i], texts.size() > 2 && i == texts.size() - 2});
    return pieces;
}

void appendLines(const ShownPiece &piece, std::vector<std::string_view> &out)
{
    const std::string_view text = *piece.text;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (piece.lastApp && !out.empty() && !out.back().empty()) out.back().remove_suffix(1); // its comma
}

} // namespace

DocumentText::LineChange DocumentText::changeFrom(const Snapshot &before, size_t linesBefore) const
{
    std::vector<const std::string *> texts;
    texts.reserve(before.m_pieces.size());
    for (const auto &piece : before.m_pieces) texts.push_back(piece.get());
    const std::vector<ShownPiece> olds = shownPieces(std::move(texts));
    texts.clear();
    texts.reserve(m_apps.size() + 2);
    std::vector<size_t> lineCounts; // of each piece now
    lineCounts.reserve(m_apps.size() + 2);
    texts.push_back(m_head.shared.get());
    lineCounts.push_back(m_head.count());
    for (const AppText &app : m_apps) {
        texts.push_back(app.lines.shared.get());
        lineCounts.push_back(app.lines.count());
    }
    texts.push_back(m_tail.shared.get());
    lineCounts.push_back(m_tail.count());
    const std::vector<ShownPiece> news = shownPieces(std::move(texts));

    // Whole pieces alike from the start and from the end.
    const size_t common = std::min(olds.size(), news.size());
    size_t front = 0, frontLines = 0;
    while (front < common && olds[front] == news[front]) frontLines += lineCounts[front++];
    size_t back = 0, backLines = 0;
    while (back < common - front && olds[olds.size() - 1 - back] == news[news.size() - 1 - back])
        backLines += lineCounts[news.size() - 1 - back++];
    const LineChange change{frontLines, linesBefore - frontLines - backLines, lineCount() - frontLines - backLines};
    if (change.removed == 0 && change.added == 0) return {};

    // Within a few pieces that differ, the lines alike at either end.
    constexpr size_t fewPieces = 4;
    const size_t oldMiddle = olds.size() - front - back, newMiddle = news.size() - front - back;
    if (oldMiddle > fewPieces || newMiddle > fewPieces) return change;
    std::vector<std::string_view> oldLines, newLines;
    for (size_t i = front; i < front + oldMiddle; ++i) appendLines(olds[i], oldLines);
    for (size_t i = front; i < front + newMiddle; ++i) appendLines(news[i], newLines);
    const size_t both = std::min(oldLines.size(), newLines.size());
    size_t same = 0;
    while (same < both && oldLines[same] == newLines[same]) ++same;
    size_t sameAtEnd = 0;
    while (sameAtEnd < both - same
           && oldLines[oldLines.size() - 1 - sameAtEnd] == newLines[newLines.size() - 1 - sameAtEnd])
        ++sameAtEnd;
    return {frontLines + same, oldLines.size() - same - sameAtEnd, newLines.size() - same - sameAtEnd};
}

void DocumentText::writeFrame()
{
    // The source written with its apps left out yields exactly what comes
    // before and after them.
    const Source &source = m_store.source();
    std::string head, tail;
    bool first = true;
    RecordWriter(m_store.mode())
        .write(source,
               [&](std::string_view piece) {
                   (first ? head : tail).append(piece);
                   first = false;
               },
               RecordWriter::WrittenApps{{}, source.apps.size()});
    (source.apps.empty() ? head : tail) += '\n';
    m_head.assign(std::move(head));
    m_tail.assign(std::move(tail));
}

void DocumentText::writeApps(const std::vector<size_t> &indexes)
{
    const std::vector<StoreApp> &apps = m_store.source().apps;
    const RecordWriter writer(m_store.mode());
    // A type switch or a new document writes every app: share that out.
    forEachChunk(indexes.size(), 64, [&](size_t begin, size_t end, size_t) {
        for (size_t k = begin; k < end; ++k) {
            const StoreApp &app = apps[indexes[k]];
            AppText &text = m_apps[indexes[k]];
            text.id = app.id;
            std::string &out = text.lines.rewritable();
            // About what an app takes, so that its text is not copied as it grows.
            out.reserve(1024 + app.versions.size() * 512);
            text.failed = !writer.appendAppItem(app, false, out);
            if (text.failed) out.clear();
            text.lines.index();
        }
    });
}

void DocumentText::sumUp()
{
    m_firstLines.resize(m_apps.size() + 1);
    m_appBytes = 0;
    m_failedApps = 0;
    m_longest = std::max(m_head.longest, m_tail.longest);
    size_t line = 0;
    for (size_t i = 0; i < m_apps.size(); ++i) {
        const AppText &app = m_apps[i];
        m_firstLines[i] = line;
        line += app.lines.count();
        m_appBytes += app.lines.text().size();
        m_longest = std::max(m_longest, app.lines.longest);
        if (app.failed) ++m_failedApps;
    }
    m_firstLines.back() = line;
}

std::string DocumentText::text() const
{
    std::string out;
    out.reserve(size());
    snapshot().write([&](std::string_view piece) { out += piece; });
    return out;
}

size_t DocumentText::size() const
{
    if (m_failedApps) return m_failure.text().size();
    return m_head.text().size() + m_appBytes - (m_apps.empty() ? 0 : 1) + m_tail.text().size();
}

DocumentText::Snapshot DocumentText::snapshot() const
{
    Snapshot snapshot;
    if (m_failedApps) {
        snapshot.m_complete = false;
        snapshot.m_pieces.push_back(m_failure.shared);
        return snapshot;
    }
    snapshot.m_pieces.reserve(m_apps.size() + 2);
    snapshot.m_pieces.push_back(m_head.shared);
    for (const AppText &app : m_apps) snapshot.m_pieces.push_back(app.lines.shared);
    snapshot.m_pieces.push_back(m_tail.shared);
    return snapshot;
}

size_t DocumentText::Snapshot::size() const
{
    size_t size = 0;
    for (const auto &piece : m_pieces) size += piece->size();
    // The last app's comma.
    return m_complete && m_pieces.size() > 2 ? size - 1 : size;
}

void DocumentText::Snapshot::write(const std::function<void(std::string_view)> &sink) const
{
    // Each app ends with ",\n"; the last is followed by no comma.
    const size_t lastApp = m_complete && m_pieces.size() > 2 ? m_pieces.size() - 2 : 0;
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        const std::string_view piece = *m_pieces[i];
        if (i == lastApp && lastApp != 0) {
            sink(piece.substr(0, piece.size() - 2));
            sink("\n");
        } else {
            sink(piece);
        }
    }
}

size_t DocumentText::lineCount() const
{
    if (m_failedApps) return m_failure.count();
    return m_head.count() + m_firstLines.back() + m_tail.count();
}

size_t DocumentText::maxLineLength() const
{
    return m_failedApps ? m_failure.longest : m_longest;
}

std::string_view DocumentText::line(size_t index) const
{
    if (index >= lineCount()) return {};
    if (m_failedApps) return m_failure.line(index);
    if (index < m_head.count()) return m_head.line(index);
    index -= m_head.count();
    if (index < m_firstLines.back()) {
        size_t app = size_t(std::upper_bound(m_firstLines.begin(), m_firstLines.end(), index) - m_firstLines.begin()) - 1;
        return appLine(app, index - m_firstLines[app]);
    }
    return m_tail.line(index - m_firstLines.back());
}

std::string_view DocumentText::appLine(size_t app, size_t line) const
{
    const Lines &lines = m_apps[app].lines;
    std::string_view text = lines.line(line);
    if (app + 1 == m_apps.size() && line + 1 == lines.count()) text.remove_suffix(1); // its comma
    return text;
}

} // namespace vantor

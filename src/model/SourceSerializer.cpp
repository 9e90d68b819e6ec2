#include "SourceSerializer.h"

#include "HugePages.h"
#include "LargeTextBuffer.h"
#include "ParallelChunks.h"
#include "RecordReader.h"
#include "RecordWriter.h"
#include "WideNumbers.h"

#include <simdjson.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <span>

namespace vantor {

Result<DecodedSource, SourceJsonError> SourceSerializer::decode(const std::string &bytes)
{
    return decodeBytes(bytes, bytes.capacity() - bytes.size() >= simdjson::SIMDJSON_PADDING);
}

Result<DecodedSource, SourceJsonError> SourceSerializer::decodePadded(std::string_view bytes)
{
    static_assert(decodePadding >= simdjson::SIMDJSON_PADDING);
    return decodeBytes(bytes, true);
}

Result<DecodedSource, SourceJsonError> SourceSerializer::decode(std::string_view bytes)
{
    return decodeBytes(bytes, false);
}

Result<DecodedSource, SourceJsonError> SourceSerializer::decodeWritten(const std::string &bytes)
{
    return decodeBytes(bytes, bytes.capacity() - bytes.size() >= simdjson::SIMDJSON_PADDING, false);
}

Result<DecodedSource, SourceJsonError> SourceSerializer::decodeBytes(std::string_view bytes, bool padded,
                                                                     bool placesShown)
{
    simdjson::dom::parser parser;
    WideNumbers wide;
    wide.setPlacesShown(placesShown);
    auto root = RecordReader::parse(parser, bytes, padded, wide);
    if (!root) return root.error();
    auto source = RecordReader::readSource(*root, wide);
    if (!source) return source.error();
    return DecodedSource{std::move(source).value(), RecordReader::detectMode(*root)};
}

namespace {
std::optional<DecodedSource> decodeByApps(std::string_view bytes, const SourceSerializer::AppVisitor *visitor);
} // namespace

Result<DecodedSource, SourceJsonError> SourceSerializer::decodeReleasing(std::shared_ptr<const std::string> &bytes,
                                                                         const AppVisitor *visitor)
{
    const bool padded = bytes->capacity() - bytes->size() >= simdjson::SIMDJSON_PADDING;
    if (padded) {
        if (auto decoded = decodeByApps(*bytes, visitor)) {
            bytes.reset();
            return std::move(decoded).value();
        }
    }
    simdjson::dom::parser parser;
    WideNumbers wide;
    auto root = RecordReader::parse(parser, *bytes, padded, wide);
    if (!root) return root.error();
    // What is left to read lies in the parser's document (its tape and
    // strings): the structural indexes served only the parse, and the bytes
    // are only needed while numbers kept as written point into them.
    parser.implementation.reset();
    if (!wide.holdsAny()) bytes.reset();
    const AppMode mode = RecordReader::detectMode(*root);

    // The apps are taken as the threads read them, each chunk's in order,
    // and joined afterwards; a repeated "apps" key starts over.
    std::vector<std::vector<StoreApp>> parts;
    RecordReader::AppHandler handler{
        [&](size_t chunks, size_t count) {
            parts.clear();
            parts.resize(chunks);
            for (size_t chunk = 0; chunk < chunks; ++chunk)
                parts[chunk].reserve(count * (chunk + 1) / chunks - count * chunk / chunks);
            if (visitor) visitor->begin(chunks, count, mode);
        },
        [&](size_t chunk, size_t index, StoreApp &&app) {
            // Handed over as apps that are written out and let go of: this
            // one stays, so it is given its identity.
            app.id = QUuid::createUuid();
            if (visitor) visitor->app(chunk, index, app);
            parts[chunk].push_back(std::move(app));
        },
        true};
    auto source = RecordReader::readSource(*root, wide, &handler);
    if (!source) return source.error();
    appendChunks(parts, source->apps);
    return DecodedSource{std::move(source).value(), mode};
}

Result<std::string, SourceJsonError> SourceSerializer::encode(const Source &source, AppMode mode)
{
    auto text = RecordWriter(mode).write(source);
    if (text) text.value() += '\n';
    return text;
}

Result<Done, SourceJsonError> SourceSerializer::encode(const Source &source, AppMode mode,
                                                       const std::function<void(std::string_view)> &sink)
{
    auto done = RecordWriter(mode).write(source, sink);
    if (done) sink("\n");
    return done;
}

namespace {

using Sink = std::function<void(std::string_view)>;

// Threads that read and write the apps of one source. Each one more costs
// CPU time; eight are about a fifth faster on the wall clock than four.
constexpr size_t formatThreads = 4;

// The apps' text, held until all of them have been read. The threads take
// blocks of one large buffer in turn and fill each front to back, so that
// the memory touched is about the text written: a text per thread would end
// in a huge page of its own, mostly unused, and grow by copying. Blocks past
// the buffer's end are allocated one by one. Before that, the buffer holds
// the structural indexes that find the apps (see findApps): their pages are
// written to once and not cleared again.
class AppTextPool {
public:
    static constexpr size_t blockSize = size_t(256) << 10;

    // Room for about `expected` bytes of text and a quarter more, and for
    // the structural indexes of `expected` bytes of JSON.
    explicit AppTextPool(size_t expected) : m_capacity(expected + expected / 4)
    {
        const size_t words = std::max(indexCount(expected), m_capacity / sizeof(uint32_t) + 1);
        m_data.reset(new (std::nothrow) uint32_t[words]);
        if (!m_data) m_capacity = 0;
        else adviseHugePages(m_data.get(), words * sizeof(uint32_t));
    }
    // As many structural indexes as simdjson's first stage may write for a
    // text of `size` bytes.
    static size_t indexCount(size_t size) { return (size + 63) / 64 * 64 + 2 + 7; }

    // The buffer, to lend to the parser while the text is empty.
    std::unique_ptr<uint32_t[]> &indexes() { return m_data; }

    // Room for at least `size` bytes.
    std::span<char> take(size_t size)
    {
        size = std::max(size, blockSize);
        const size_t at = m_used.fetch_add(size, std::memory_order_relaxed);
        if (m_data && at <= m_capacity && size <= m_capacity - at)
            return {reinterpret_cast<char *>(m_data.get()) + at, size};
        std::lock_guard lock(m_mutex);
        m_extra.emplace_back(new char[size]);
        return {m_extra.back().get(), size};
    }

private:
    std::unique_ptr<uint32_t[]> m_data;
    size_t m_capacity;
    std::atomic<size_t> m_used{0};
    std::mutex m_mutex;
    std::vector<std::unique_ptr<char[]>> m_extra;
};

// One thread's apps, in the order written: pieces of the pool's blocks.
struct alignas(64) ChunkText {
    std::vector<std::string_view> pieces;
    char *start = nullptr, *at = nullptr, *end = nullptr; // the block being filled
    std::string app; // reused for each app: it stays in the cache
    std::vector<DuplicateKey> duplicates;

    void append(AppTextPool &pool, std::string_view text)
    {
        if (text.size() > size_t(end - at)) {
            finish();
            const std::span<char> block = pool.take(text.size());
            start = at = block.data();
            end = block.data() + block.size();
        }
        std::memcpy(at, text.data(), text.size());
        at += text.size();
    }
    void finish()
    {
        if (at != start) pieces.emplace_back(start, size_t(at - start));
        start = at;
    }
};

// Where the items of a source's "apps" list sit in its text.
struct AppList {
    size_t begin = 0, end = 0; // of the list, from its "[" to past its "]"
    std::vector<std::string_view> apps;
    bool tesk = false; // an app has a "marketplaceID" key, when looked for
};

// The apps of a text that is an object with one "apps" key, its value a list
// of objects, at least one; nullopt for anything else. Only the structure is
// looked at: simdjson's first stage finds the structural characters (outside
// strings), and a walk over them finds the top level's keys and the items of
// the list. The values themselves are parsed later, and checked there.
// The first stage writes its indexes into `buffer`, lent for the time, of
// AppTextPool::indexCount(bytes.size()) words. With `lookForTesk`, the list
// also says whether an app has a "marketplaceID" key (and gives nullopt
// where an app's escaped key could be one).
std::optional<AppList> findApps(std::string_view bytes, std::unique_ptr<uint32_t[]> &buffer, bool lookForTesk = false)
{
    simdjson::dom::parser parser;
    if (!buffer || parser.allocate(bytes.size())) return std::nullopt;
    std::unique_ptr<uint32_t[]> &indexes = parser.implementation->structural_indexes;
    indexes.swap(buffer);
    struct GiveBack {
        std::unique_ptr<uint32_t[]> &lent, &owner;
        ~GiveBack() { lent.swap(owner); }
    } giveBack{indexes, buffer};
    const auto *text = reinterpret_cast<const uint8_t *>(bytes.data());
    if (parser.implementation->stage1(text, bytes.size(), simdjson::stage1_mode::regular)) return std::nullopt;
    const uint32_t *at = parser.implementation->structural_indexes.get();
    const size_t count = parser.implementation->n_structural_indexes;
    const auto symbol = [&](size_t i) { return i < count ? bytes[at[i]] : '\0'; };
    // Past the value that starts at structural i: a string or a scalar is
    // one, an object or an array ends at the bracket that closes it.
    const auto skip = [&](size_t i) {
        if (symbol(i) != '{' && symbol(i) != '[') return i + 1;
        for (size_t depth = 0; i < count; ++i) {
            const char c = bytes[at[i]];
            if (c == '{' || c == '[') ++depth;
            else if ((c == '}' || c == ']') && --depth == 0) return i + 1;
        }
        return count;
    };
    // The text of the key at structural i, up to its closing quote.
    const auto keyAt = [&](size_t i) {
        std::string_view key = bytes.substr(at[i], at[i + 1] - at[i]);
        while (!key.empty() && key.back() != '"') key.remove_suffix(1);
        return key;
    };
    AppList list;
    // As skip, for the object at structural i, looking through its keys (a
    // string followed by a colon, which in valid JSON is a key) for
    // "marketplaceID"; 0 where an escaped key leaves it open.
    const auto skipLooking = [&](size_t i) {
        for (size_t depth = 0; i < count; ++i) {
            const char c = bytes[at[i]];
            if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (--depth == 0) return i + 1;
            } else if (depth == 1 && !list.tesk && c == '"' && symbol(i + 1) == ':') {
                const std::string_view key = keyAt(i);
                if (key.find('\\') != std::string_view::npos) return size_t(0);
                list.tesk = key == "\"marketplaceID\"";
            }
        }
        return count;
    };
    if (symbol(0) != '{') return std::nullopt;
    bool found = false;
    size_t i = 1;
    while (symbol(i) == '"' && symbol(i + 1) == ':') {
        const std::string_view key = keyAt(i);
        // An escaped key could still read "apps".
        if (key.find('\\') != std::string_view::npos) return std::nullopt;
        i += 2;
        if (key != "\"apps\"") {
            i = skip(i);
        } else {
            if (found || symbol(i) != '[') return std::nullopt;
            found = true;
            list.begin = at[i++];
            while (symbol(i) == '{') {
                const size_t end = lookForTesk && !list.tesk ? skipLooking(i) : skip(i);
                if (end == 0 || symbol(end - 1) != '}') return std::nullopt;
                list.apps.push_back(bytes.substr(at[i], at[end - 1] + 1 - at[i]));
                i = end;
                if (symbol(i) != ',') break;
                ++i;
            }
            if (list.apps.empty() || symbol(i) != ']') return std::nullopt;
            list.end = at[i++] + 1;
        }
        if (symbol(i) != ',') break;
        ++i;
    }
    if (!found || symbol(i) != '}' || i + 1 != count) return std::nullopt;
    return list;
}

bool hasKey(simdjson::dom::element element, std::string_view name)
{
    simdjson::dom::object object;
    if (element.get_object().get(object)) return false;
    for (auto [key, value] : object) {
        (void)value;
        if (key == name) return true;
    }
    return false;
}

// The source around the apps of `list` (its fields, its news), read from a
// text of its own with the apps list emptied; nullopt where that text does
// not read, or names a key twice (whose place among the apps' would be lost).
std::optional<Source> readAroundApps(std::string_view bytes, const AppList &list, const WideNumbers &wide)
{
    std::string header;
    header.reserve(list.begin + 2 + (bytes.size() - list.end) + simdjson::SIMDJSON_PADDING);
    header.append(bytes.substr(0, list.begin)).append("[]").append(bytes.substr(list.end));
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(header).get(root)) return std::nullopt;
    auto source = RecordReader::readSource(root, wide);
    if (!source || !source->duplicateKeys.empty()) return std::nullopt;
    return std::move(source).value();
}

// An ordinary source as the app-by-app readings take it: its apps found in
// the text (findApps, its structural indexes in `indexes`) and the rest of it
// read. Nullopt for any text these readings leave to the whole-document
// reading: one that may hold numbers that need stand-ins, or whose structure
// or the rest of which does not read as theirs.
struct OrdinarySource {
    AppList list;
    Source source;
};

std::optional<OrdinarySource> readOrdinarySource(std::string_view bytes, std::unique_ptr<uint32_t[]> &indexes,
                                                 bool lookForTesk)
{
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    if (WideNumbers::mayHoldTinyNumbers(bytes)) return std::nullopt;
    std::optional<AppList> list = findApps(bytes, indexes, lookForTesk);
    if (!list) return std::nullopt;
    const WideNumbers wide; // stays empty: texts with wide numbers are read as a whole
    std::optional<Source> source = readAroundApps(bytes, *list, wide);
    if (!source) return std::nullopt;
    return OrdinarySource{std::move(*list), std::move(*source)};
}

// A thread's parser for one app's text at a time, found by findApps in a
// text with the parser's padding after it.
class AppParser {
public:
    // False where the app does not parse (or memory runs out).
    bool parse(std::string_view text, simdjson::dom::element &app)
    {
        // The whole text may nest as deep as simdjson allows; an app starts
        // two levels down (deeper ones go to the whole-document reading).
        constexpr size_t depth = simdjson::DEFAULT_MAX_DEPTH - 8;
        // Room for the largest app so far and then some, so that growing
        // apps do not make the parser allocate each time.
        if (m_parser.capacity() < text.size()) {
            const size_t capacity = std::max<size_t>({text.size(), 2 * m_parser.capacity(), 64 << 10});
            if (m_parser.allocate(capacity, depth) || m_parser.doc.allocate(capacity)) return false;
        }
        // The text is followed by more of the file and its padding.
        return !m_parser.parse(text.data(), text.size(), false).get(app);
    }

private:
    simdjson::dom::parser m_parser;
};

// Reformats an ordinary source app by app: each thread parses its apps one
// at a time into a small parser of its own and writes each as it is read,
// so neither the whole document's parse nor its structural indexes are ever
// held, and the file's pages can be let go as the apps are done. The rest of
// the source (its fields, its news) is parsed as a text of its own, the apps
// list emptied. Gives nullopt, having written nothing, for any text this way
// cannot take as the whole-document reading would (a syntax or reading
// error, a key named twice outside the apps, numbers that need stand-ins, a
// type other than the first app suggests); the whole-document reading then
// decides, and words the message.
std::optional<AppMode> reformatByApps(std::string_view bytes, std::optional<AppMode> mode, const Sink &sink,
                                      std::vector<DuplicateKey> *duplicates, const Sink &consumed)
{
    AppTextPool pool(bytes.size());
    std::optional<OrdinarySource> found = readOrdinarySource(bytes, pool.indexes(), false);
    if (!found) return std::nullopt;
    const WideNumbers wide; // empty, as the ordinary source was read with

    // The type is Tesk when any app has a "marketplaceID" key: guessed from
    // the first app and checked against all of them.
    const std::vector<std::string_view> &apps = found->list.apps;
    const bool guessTesk = apps.front().find("\"marketplaceID\"") != std::string_view::npos;
    const AppMode chosen = mode.value_or(guessTesk ? AppMode::Tesk : AppMode::Wend);
    const RecordWriter writer(chosen);

    // Nothing may reach the sink before all apps have been read.
    std::vector<ChunkText> chunkTexts(chunkCount(apps.size(), 64, formatThreads));
    std::atomic<bool> failed{false}, tesk{false};
    forEachChunk(apps.size(), 64, [&](size_t begin, size_t end, size_t chunk) {
        ChunkText &out = chunkTexts[chunk];
        AppParser parser;
        const char *kept = apps[begin].data();
        for (size_t i = begin; i < end; ++i) {
            if (failed.load(std::memory_order_relaxed)) return;
            const std::string_view text = apps[i];
            simdjson::dom::element element;
            if (!parser.parse(text, element)) {
                failed = true;
                return;
            }
            if (!mode && !tesk.load(std::memory_order_relaxed) && hasKey(element, "marketplaceID"))
                tesk = true;
            auto app = RecordReader::readListedApp(element, i, wide, out.duplicates);
            out.app.clear();
            // Numbers read from JSON are always finite, so writing cannot
            // fail; keep the check all the same rather than emit a broken text.
            if (!app || !writer.appendAppItem(*app, i + 1 == apps.size(), out.app)) {
                failed = true;
                return;
            }
            out.append(pool, out.app);
            if (consumed && text.data() + text.size() - kept >= ptrdiff_t(1) << 20) {
                consumed(std::string_view(kept, size_t(text.data() + text.size() - kept)));
                kept = text.data() + text.size();
            }
        }
        out.finish();
        if (consumed) consumed(std::string_view(kept, size_t(apps[end - 1].data() + apps[end - 1].size() - kept)));
    }, formatThreads);
    // A wrong guess (a key only found in the first app's values, or in a
    // later app) is read again as a whole.
    if (failed || (!mode && tesk != guessTesk)) return std::nullopt;
    std::vector<std::string_view> pieces;
    if (duplicates) duplicates->clear();
    for (ChunkText &chunk : chunkTexts) {
        pieces.insert(pieces.end(), chunk.pieces.begin(), chunk.pieces.end());
        if (duplicates) duplicates->insert(duplicates->end(), chunk.duplicates.begin(), chunk.duplicates.end());
    }
    writer.write(found->source, sink, RecordWriter::WrittenApps{pieces, apps.size()});
    sink("\n");
    return chosen;
}

// Decodes an ordinary source as reformatByApps reads it: each thread parses
// its apps one at a time into a small parser of its own, so the whole
// document's parse (single-threaded, and the most of the memory it clears)
// is never made. Gives nullopt for any text this way cannot take as the
// whole-document reading would (see reformatByApps), having handed the
// visitor what it read so far; the whole-document reading then starts over.
std::optional<DecodedSource> decodeByApps(std::string_view bytes, const SourceSerializer::AppVisitor *visitor)
{
    std::optional<OrdinarySource> ordinary;
    {
        const size_t words = AppTextPool::indexCount(bytes.size());
        std::unique_ptr<uint32_t[]> indexes(new (std::nothrow) uint32_t[words]);
        if (indexes) adviseHugePages(indexes.get(), words * sizeof(uint32_t));
        ordinary = readOrdinarySource(bytes, indexes, true);
    }
    if (!ordinary) return std::nullopt;
    const WideNumbers wide; // empty, as the ordinary source was read with
    Source &source = ordinary->source;

    const AppMode mode = ordinary->list.tesk ? AppMode::Tesk : AppMode::Wend;
    const std::vector<std::string_view> &apps = ordinary->list.apps;
    const size_t chunks = chunkCount(apps.size(), 64);
    std::vector<std::vector<StoreApp>> parts(chunks);
    std::vector<std::vector<DuplicateKey>> duplicates(chunks);
    if (visitor) visitor->begin(chunks, apps.size(), mode);
    std::atomic<bool> failed{false};
    forEachChunk(apps.size(), 64, [&](size_t begin, size_t end, size_t chunk) {
        std::vector<StoreApp> &part = parts[chunk];
        part.reserve(end - begin);
        AppParser parser;
        for (size_t i = begin; i < end; ++i) {
            if (failed.load(std::memory_order_relaxed)) return;
            simdjson::dom::element element;
            if (!parser.parse(apps[i], element)) {
                failed = true;
                return;
            }
            auto app = RecordReader::readListedApp(element, i, wide, duplicates[chunk]);
            if (!app) {
                failed = true;
                return;
            }
            app->id = QUuid::createUuid();
            if (visitor) visitor->app(chunk, i, *app);
            part.push_back(std::move(app).value());
        }
    });
    if (failed) return std::nullopt;
    appendChunks(parts, source.apps);
    appendChunks(duplicates, source.duplicateKeys);
    return DecodedSource{std::move(source), mode};
}

} // namespace

Result<AppMode, SourceJsonError> SourceSerializer::reformatPadded(std::string_view bytes, std::optional<AppMode> mode,
                                                                const std::function<void(std::string_view)> &sink,
                                                                std::vector<DuplicateKey> *duplicates,
                                                                const std::function<void(std::string_view)> &consumed)
{
    if (auto chosen = reformatByApps(bytes, mode, sink, duplicates, consumed)) return *chosen;
    return reformatWhole(bytes, mode, sink, duplicates);
}

Result<AppMode, SourceJsonError> SourceSerializer::reformatWhole(std::string_view bytes, std::optional<AppMode> mode,
                                                               const std::function<void(std::string_view)> &sink,
                                                               std::vector<DuplicateKey> *duplicates)
{
    simdjson::dom::parser parser;
    WideNumbers wide;
    auto root = RecordReader::parse(parser, bytes, true, wide);
    if (!root) return root.error();
    const AppMode chosen = mode.value_or(RecordReader::detectMode(*root));
    const RecordWriter writer(chosen);

    // Each app is written into a small text that its thread reuses, which
    // stays in the cache, and copied to the end of its chunk's text, which
    // is held until all apps have been read. Each chunk on cache lines of its
    // own: a thread's appends change its sizes all the time.
    struct alignas(64) ChunkText {
        LargeTextBuffer text;
        std::string app;
        std::optional<SourceJsonError> failure;
    };
    std::vector<ChunkText> chunkTexts;
    size_t appCount = 0;
    RecordReader::AppHandler handler{
        [&](size_t chunks, size_t count) {
            // A repeated "apps" key starts over: the last one counts.
            chunkTexts.clear();
            chunkTexts.resize(chunks);
            // Canonical text is about as long as the file; growing by doubling
            // would copy each chunk's text over.
            for (ChunkText &chunk : chunkTexts) chunk.text = LargeTextBuffer(bytes.size() / chunks);
            appCount = count;
        },
        [&](size_t chunk, size_t index, StoreApp &&app) {
            ChunkText &out = chunkTexts[chunk];
            out.app.clear();
            auto written = writer.appendAppItem(app, index + 1 == appCount, out.app);
            if (!written && !out.failure) out.failure = written.error();
            out.text.append(out.app);
        }};
    auto source = RecordReader::readSource(*root, wide, &handler);
    if (!source) return source.error();
    // Numbers read from JSON are always finite, so writing cannot fail; keep
    // the check all the same rather than emit a broken text.
    std::vector<std::string_view> pieces;
    pieces.reserve(chunkTexts.size());
    for (const ChunkText &chunk : chunkTexts) {
        if (chunk.failure) return SourceJsonError(chunk.failure->message());
        pieces.push_back(chunk.text.text());
    }
    if (duplicates) *duplicates = source->duplicateKeys;
    writer.write(*source, sink, RecordWriter::WrittenApps{pieces, appCount});
    sink("\n");
    return chosen;
}

std::string SourceSerializer::encodeString(const Source &source, AppMode mode)
{
    auto bytes = encode(source, mode);
    // The writer never emits invalid UTF-8: strings that are not valid text
    // are written as "", so a successful encode is always valid text.
    if (!bytes) return std::string(failedEncodeText);
    return std::move(bytes).value();
}

std::string SourceSerializer::encodeVersions(const std::vector<AppVersion> &versions)
{
    return RecordWriter().write(versions);
}

Result<std::vector<AppVersion>, SourceJsonError> SourceSerializer::decodeVersions(std::string_view json)
{
    return RecordReader::readVersionList(json);
}

} // namespace vantor

#include "RecordReader.h"

#include "HugePages.h"
#include "JsonTypeName.h"
#include "ParallelChunks.h"
#include "RecordKeys.h"
#include "TranslatedText.h"
#include "Utf8.h"
#include "WideNumbers.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonParseError>

#include <simdjson.h>

#include <cmath>
#include <optional>
#include <string>

namespace vantor {

namespace dom = simdjson::dom;

namespace {

// Where a value sits in the file, e.g. apps[2].versions[0].size. Built on
// the stack as the reader descends and only turned into text on failure.
struct Path {
    const Path *parent = nullptr;
    std::string_view key;
    size_t index = 0;
    bool isIndex = false;
    const WideNumbers *wide = nullptr; // on the top level only
    std::vector<DuplicateKey> *duplicates = nullptr; // where keys named twice go; the nearest one counts

    static Path top(const WideNumbers &wide)
    {
        Path p;
        p.wide = &wide;
        return p;
    }
    Path child(std::string_view k) const { return Path{this, k, 0, false}; }
    Path item(size_t i) const { return Path{this, {}, i, true}; }

    const WideNumbers *wideNumbers() const { return parent ? parent->wideNumbers() : wide; }
    std::vector<DuplicateKey> *duplicateSink() const
    {
        for (const Path *at = this; at; at = at->parent)
            if (at->duplicates) return at->duplicates;
        return nullptr;
    }
    // `key` came a second time in the object at this place.
    void noteDuplicate(std::string_view key) const
    {
        if (auto *sink = duplicateSink()) sink->push_back({text(), std::string(key)});
    }
    // The number that a value stands in for, when it is a stand-in; looked up
    // only for unsigned integers, which ordinary sources hardly have.
    const WideNumbers::Number *wideNumber(dom::element e) const
    {
        if (e.type() != dom::element_type::UINT64 || !wideNumbers()) return nullptr;
        return wideNumbers()->find(e.get_uint64().value_unsafe());
    }

    std::string text() const
    {
        if (!parent) return {};
        std::string prefix = parent->text();
        if (isIndex) return prefix + "[" + std::to_string(index) + "]";
        return prefix.empty() ? std::string(key) : prefix + "." + std::string(key);
    }
};

struct ReadFailure {
    std::string message;
};

// The reader's messages, in the user's language; only built once reading failed.
std::string text(const char *message, std::initializer_list<std::string_view> values = {})
{
    return translatedText("RecordReader", message, values);
}

// Line and column (in characters, both from 1) of a byte offset.
std::string position(std::string_view bytes, size_t offset)
{
    size_t line = 1, column = 1;
    for (size_t i = 0; i < std::min(offset, bytes.size()); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column; // count characters, not continuation bytes
        }
    }
    return text(QT_TRANSLATE_NOOP("RecordReader", "line %1, column %2"), {std::to_string(line), std::to_string(column)});
}

[[noreturn]] void fail(const Path &path, const std::string &what)
{
    const std::string where = path.text();
    throw ReadFailure{text(QT_TRANSLATE_NOOP("RecordReader", "%1: %2"),
                           {where.empty() ? text(QT_TRANSLATE_NOOP("RecordReader", "top level")) : where, what})};
}

// `expected` is a JSON type name as jsonTypeName() gives them.
[[noreturn]] void mismatch(dom::element e, const Path &path, const char *expected)
{
    fail(path, text(QT_TRANSLATE_NOOP("RecordReader", "expected %1, found %2"),
                    {translatedText("JsonTypeName", expected), translatedText("JsonTypeName", jsonTypeName(e))}));
}

dom::object expectObject(dom::element e, const Path &p)
{
    if (!e.is_object()) mismatch(e, p, QT_TRANSLATE_NOOP("JsonTypeName", "an object"));
    return dom::object(e.get_object().value_unsafe());
}

dom::array expectArray(dom::element e, const Path &p)
{
    if (!e.is_array()) mismatch(e, p, QT_TRANSLATE_NOOP("JsonTypeName", "an array"));
    return dom::array(e.get_array().value_unsafe());
}

// Reading a value of each type; As<T> picks the reader.
template <typename T>
struct As {};

std::string read(dom::element e, const Path &p, As<std::string>)
{
    if (!e.is_string()) mismatch(e, p, QT_TRANSLATE_NOOP("JsonTypeName", "a string"));
    return std::string(e.get_string().value_unsafe());
}

int64_t read(dom::element e, const Path &p, As<int64_t>)
{
    switch (e.type()) {
    case dom::element_type::INT64: return e.get_int64().value_unsafe();
    case dom::element_type::UINT64:
        if (const WideNumbers::Number *wide = p.wideNumber(e); wide && WideNumbers::isTiny(*wide))
            fail(p, text(QT_TRANSLATE_NOOP("RecordReader", "expected an integer, found a number with a fraction")));
        if (const WideNumbers::Number *wide = p.wideNumber(e); wide && p.wideNumbers()->placesShown()) {
            fail(p, text(QT_TRANSLATE_NOOP("RecordReader", "expected an integer, found a number out of range at %1"),
                         {position(p.wideNumbers()->original(), wide->offset)}));
        }
        fail(p, text(QT_TRANSLATE_NOOP("RecordReader", "expected an integer, found a number out of range")));
    case dom::element_type::DOUBLE: {
        double d = e.get_double().value_unsafe();
        if (std::floor(d) != d) fail(p, text(QT_TRANSLATE_NOOP("RecordReader", "expected an integer, found a number with a fraction")));
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
            fail(p, text(QT_TRANSLATE_NOOP("RecordReader", "expected an integer, found a number out of range")));
        return static_cast<int64_t>(d);
    }
    default: mismatch(e, p, QT_TRANSLATE_NOOP("JsonTypeName", "an integer"));
    }
}

double read(dom::element e, const Path &p, As<double>)
{
    if (!e.is_number()) mismatch(e, p, QT_TRANSLATE_NOOP("JsonTypeName", "a number"));
    if (const WideNumbers::Number *wide = p.wideNumber(e)) {
        double value;
        if (WideNumbers::toDouble(*wide, value)) return value;
        if (!p.wideNumbers()->placesShown())
            fail(p, text(QT_TRANSLATE_NOOP("RecordReader", "expected a number, found one out of range")));
        fail(p, text(QT_TRANSLATE_NOOP("RecordReader", "expected a number, found one out of range at %1"),
                     {position(p.wideNumbers()->original(), wide->offset)}));
    }
    return e.get_double().value_unsafe();
}

bool read(dom::element e, const Path &p, As<bool>)
{
    if (!e.is_bool()) mismatch(e, p, QT_TRANSLATE_NOOP("JsonTypeName", "a boolean"));
    return e.get_bool().value_unsafe();
}

Screenshot read(dom::element e, const Path &p, As<Screenshot>);
Screenshots read(dom::element e, const Path &p, As<Screenshots>);
template <KeyedRecord Record>
Record read(dom::element e, const Path &p, As<Record>);

// A null optional value is absent.
template <typename T>
std::optional<T> read(dom::element e, const Path &p, As<std::optional<T>>)
{
    if (e.is_null()) return std::nullopt;
    return read(e, p, As<T>{});
}

template <typename T>
std::vector<T> read(dom::element e, const Path &p, As<std::vector<T>>)
{
    dom::array array = expectArray(e, p);
    std::vector<T> list;
    list.reserve(array.size());
    size_t i = 0;
    for (dom::element item : array) list.push_back(read(item, p.item(i++), As<T>{}));
    return list;
}

template <typename T>
std::map<std::string, T> read(dom::element e, const Path &p, As<std::map<std::string, T>>)
{
    std::map<std::string, T> map;
    for (auto [key, value] : expectObject(e, p)) {
        auto [at, fresh] = map.try_emplace(std::string(key));
        if (!fresh) p.noteDuplicate(key);
        at->second = read(value, p.child(key), As<T>{});
    }
    return map;
}

// Any value as a generic tree; a wide number keeps the text it was written as.
JsonValue tree(dom::element e, const Path &p)
{
    switch (e.type()) {
    case dom::element_type::ARRAY: {
        JsonArray array;
        size_t i = 0;
        for (dom::element item : dom::array(e.get_array().value_unsafe())) array.push_back(tree(item, p.item(i++)));
        return array;
    }
    case dom::element_type::OBJECT: {
        JsonObject object;
        for (auto [key, value] : dom::object(e.get_object().value_unsafe())) {
            if (!object.insert_or_assign(std::string(key), tree(value, p.child(key))).second) p.noteDuplicate(key);
        }
        return object;
    }
    case dom::element_type::INT64: return e.get_int64().value_unsafe();
    case dom::element_type::UINT64:
        if (const WideNumbers::Number *wide = p.wideNumber(e)) return JsonValue::RawNumber{std::string(wide->text)};
        return e.get_uint64().value_unsafe();
    case dom::element_type::DOUBLE: return e.get_double().value_unsafe();
    case dom::element_type::STRING: return std::string(e.get_string().value_unsafe());
    case dom::element_type::BOOL: return e.get_bool().value_unsafe();
    case dom::element_type::NULL_VALUE: return nullptr;
    }
    return nullptr;
}

void keep(JsonObject &extra, std::string_view key, dom::element value, const Path &p)
{
    if (!extra.insert_or_assign(std::string(key), tree(value, p.child(key))).second) p.noteDuplicate(key);
}

// The record's own keys fill its fields, by default through read(); any other
// member is kept as it is. A required key that never appeared is reported by
// name once the object has been read.
template <typename Record, typename ReadField>
Record readObject(dom::element e, const Path &p, ReadField &&readField, Record record = Record())
{
    static_assert(keyCount<Record> <= 32);
    uint32_t seen = 0;
    for (dom::key_value_pair member : expectObject(e, p)) {
        // Named copies: clang before 16 cannot capture structured bindings.
        const std::string_view name = member.key;
        const dom::element value = member.value;
        const bool known = withKeyNamed<Record>(name, [&](const auto &key, size_t index) {
            if (seen & (uint32_t(1) << index)) p.noteDuplicate(name);
            readField(record.*key.member, value, p.child(name));
            seen |= uint32_t(1) << index;
        });
        if (!known) keep(record.extraMembers, name, value, p);
    }
    forEachKey<Record>([&](const auto &key, size_t index) {
        if (key.required && !(seen & (uint32_t(1) << index))) fail(p.child(key.name), text(QT_TRANSLATE_NOOP("RecordReader", "required key is missing")));
    });
    return record;
}

const auto readField = [](auto &field, dom::element value, const Path &p) {
    field = read(value, p, As<std::decay_t<decltype(field)>>{});
};

template <KeyedRecord Record>
Record read(dom::element e, const Path &p, As<Record>)
{
    return readObject<Record>(e, p, readField);
}

// The "marketplaceID" key alone makes a source Tesk, so a null one is noted
// to be written back (of repeated keys the last counts, as for the field).
StoreApp noteNullMarketplaceID(StoreApp app, dom::element e)
{
    dom::object object;
    if (e.get_object().get(object)) return app;
    for (dom::key_value_pair member : object) {
        if (member.key == "marketplaceID") app.marketplaceIDNull = member.value.is_null();
    }
    return app;
}

StoreApp read(dom::element e, const Path &p, As<StoreApp>)
{
    return noteNullMarketplaceID(readObject<StoreApp>(e, p, readField), e);
}

// An item of the "apps" list as it is handed over, one at a time.
StoreApp readHandedApp(dom::element e, const Path &p)
{
    return noteNullMarketplaceID(readObject<StoreApp>(e, p, readField, StoreApp(StoreApp::Passing{})), e);
}

Screenshot read(dom::element e, const Path &p, As<Screenshot>)
{
    if (e.is_string()) {
        Screenshot shot;
        shot.imageURL = std::string(e.get_string().value_unsafe());
        return shot;
    }
    return readObject<Screenshot>(e, p, readField);
}

// An array of screenshots, or else an object of arrays keyed by device; when
// both fail, the second attempt's error is the one reported.
Screenshots read(dom::element e, const Path &p, As<Screenshots>)
{
    if (e.is_array()) {
        try {
            return Screenshots::standard(read(e, p, As<Screenshots::Standard>{}));
        } catch (const ReadFailure &) {
        }
    }
    return Screenshots::deviceSpecific(read(e, p, As<Screenshots::DeviceSpecific>{}));
}

// Where the parsed strings of an app begin: those of the apps before it lie
// before, in the parser's string buffer, which holds them in file order.
// Null for an app without members.
const char *firstString(dom::element app)
{
    dom::object object;
    if (app.get_object().get(object)) return nullptr;
    auto member = object.begin();
    if (member == object.end()) return nullptr;
    return member.key().data() - sizeof(uint32_t); // behind the string's length
}

// Gives back the parsed strings of a chunk's apps as they are read, a
// megabyte or more at a time, keeping clear of the pages the chunks before
// it may still read.
class StringRelease {
public:
    explicit StringRelease(dom::element first) : m_released(firstString(first)) {}
    // Everything before `next`, where the strings of the apps still to read
    // begin, is read.
    void upTo(const char *next)
    {
        constexpr std::ptrdiff_t step = std::ptrdiff_t(1) << 20;
        if (!m_released || !next || next - m_released < step) return;
        // The page `next` lies in stays.
        releasePages(m_released, next);
        m_released = next;
    }

private:
    const char *m_released;
};

// Apps are independent of each other, so a large list is read on several
// threads; the error reported is still the one of the first bad app.
std::vector<StoreApp> readApps(dom::element e, const Path &p, const RecordReader::AppHandler *handler)
{
    dom::array array = expectArray(e, p);
    std::vector<dom::element> elements;
    elements.reserve(array.size());
    for (dom::element app : array) elements.push_back(app);
    std::vector<std::vector<StoreApp>> parts(chunkCount(elements.size(), 64));
    // Each thread notes keys named twice in a list of its own, joined in file order.
    std::vector<std::vector<DuplicateKey>> duplicates(parts.size());
    const auto joinDuplicates = [&] {
        if (auto *sink = p.duplicateSink()) appendChunks(duplicates, *sink);
    };
    if (handler) {
        handler->begin(parts.size(), elements.size());
        forEachChunk(elements.size(), 64, [&](size_t begin, size_t end, size_t chunk) {
            Path apps = p;
            apps.duplicates = &duplicates[chunk];
            std::optional<StringRelease> release;
            if (handler->releaseRead && begin < end) release.emplace(elements[begin]);
            for (size_t i = begin; i < end; ++i) {
                handler->take(chunk, i, readHandedApp(elements[i], apps.item(i)));
                if (release && i + 1 < elements.size()) release->upTo(firstString(elements[i + 1]));
            }
        });
        joinDuplicates();
        return {};
    }
    forEachChunk(elements.size(), 64, [&](size_t begin, size_t end, size_t chunk) {
        std::vector<StoreApp> &part = parts[chunk];
        part.reserve(end - begin);
        Path apps = p;
        apps.duplicates = &duplicates[chunk];
        for (size_t i = begin; i < end; ++i) part.push_back(read(elements[i], apps.item(i), As<StoreApp>{}));
    });
    joinDuplicates();
    std::vector<StoreApp> apps;
    appendChunks(parts, apps);
    return apps;
}

Source readSourceObject(dom::element e, const Path &p, const RecordReader::AppHandler *handler)
{
    return readObject<Source>(e, p, [handler](auto &field, dom::element value, const Path &fp) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::vector<StoreApp>>)
            field = readApps(value, fp, handler);
        else
            readField(field, value, fp);
    });
}

template <typename F>
auto guarded(F &&read) -> Result<decltype(read()), SourceJsonError>
{
    try {
        return read();
    } catch (const ReadFailure &failure) {
        return SourceJsonError(failure.message);
    }
}

} // namespace

Result<Source, SourceJsonError> RecordReader::readSource(dom::element root, const WideNumbers &wide,
                                                         const AppHandler *handler)
{
    return guarded([&] {
        std::vector<DuplicateKey> duplicates;
        Path top = Path::top(wide);
        top.duplicates = &duplicates;
        Source source = readSourceObject(root, top, handler);
        source.duplicateKeys = std::move(duplicates);
        return source;
    });
}

Result<StoreApp, SourceJsonError> RecordReader::readListedApp(dom::element app, size_t index,
                                                             const WideNumbers &wide,
                                                             std::vector<DuplicateKey> &duplicates)
{
    return guarded([&] {
        const Path top = Path::top(wide);
        Path apps = top.child("apps");
        apps.duplicates = &duplicates;
        return readHandedApp(app, apps.item(index));
    });
}

Result<std::vector<AppVersion>, SourceJsonError> RecordReader::readVersionList(std::string_view json)
{
    dom::parser parser;
    WideNumbers wide;
    auto root = parse(parser, json, false, wide);
    if (!root) return root.error();
    return guarded([&] { return read(*root, Path::top(wide), As<std::vector<AppVersion>>{}); });
}

// A source is Tesk when "apps" is an array of objects and one of them has a
// "marketplaceID" key, whatever its value.
AppMode RecordReader::detectMode(dom::element root)
{
    simdjson::dom::object top;
    if (root.get_object().get(top)) return AppMode::Wend;
    // Of repeated "apps" keys the last counts, as it does for the records.
    std::optional<simdjson::dom::element> last;
    for (auto [key, value] : top) {
        if (key == "apps") last = value;
    }
    simdjson::dom::array apps;
    if (!last || last->get_array().get(apps)) return AppMode::Wend;
    bool tesk = false;
    for (simdjson::dom::element app : apps) {
        simdjson::dom::object object;
        if (app.get_object().get(object)) return AppMode::Wend;
        if (!tesk) {
            for (auto [key, value] : object) {
                (void)value;
                if (key == "marketplaceID") {
                    tesk = true;
                    break;
                }
            }
        }
    }
    return tesk ? AppMode::Tesk : AppMode::Wend;
}

JsonValue RecordReader::toJsonValue(dom::element value, const WideNumbers &wide)
{
    return tree(value, Path::top(wide));
}

namespace {

// simdjson reports what went wrong but not where. On failure, let Qt's parser
// locate the fault; it agrees with simdjson on what is JSON.
// `wide` is set when the text parsed is the copy with stand-ins; places are
// then given in the original.
std::string describeSyntaxError(std::string_view bytes, simdjson::error_code code, const WideNumbers *wide = nullptr)
{
    if (code == simdjson::EMPTY) return text(QT_TRANSLATE_NOOP("RecordReader", "The file is empty."));
    if (code == simdjson::UTF8_ERROR)
        return text(QT_TRANSLATE_NOOP("RecordReader", "The file is not valid UTF-8 text (at %1)."),
                    {position(bytes, firstInvalidUtf8(bytes))});
    if (code == simdjson::DEPTH_ERROR) return text(QT_TRANSLATE_NOOP("RecordReader", "The JSON is nested too deeply."));
    if (code == simdjson::CAPACITY) return text(QT_TRANSLATE_NOOP("RecordReader", "The file is too large to read."));
    // Qt's parser below would need memory too, and cannot report its lack.
    if (code == simdjson::MEMALLOC)
        return text(QT_TRANSLATE_NOOP("RecordReader", "There is not enough memory to read the file."));
    QJsonParseError qtError;
    QJsonDocument::fromJson(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())), &qtError);
    if (qtError.error == QJsonParseError::NoError)
        return text(QT_TRANSLATE_NOOP("RecordReader", "The file is not valid JSON: %1"), {simdjson::error_message(code)});
    const size_t offset = size_t(qtError.offset);
    return text(QT_TRANSLATE_NOOP("RecordReader", "JSON syntax error at %1: %2"),
                {wide ? position(wide->original(), wide->originalOffset(offset)) : position(bytes, offset),
                 qtError.errorString().toStdString()});
}

// A large document's parser buffers (the structural indexes, the tape and
// the strings) are fresh memory written once, front to back; in huge pages
// that costs a few page faults instead of thousands. The parser sizes them
// by the document, at least as given here.
void allocateInHugePages(dom::parser &parser, size_t size)
{
    constexpr size_t large = size_t(4) << 20;
    if (size < large || parser.capacity() >= size || size > parser.max_capacity()) return;
    // On failure the parse allocates again and reports what went wrong.
    if (parser.allocate(size) != simdjson::SUCCESS || parser.doc.allocate(size) != simdjson::SUCCESS) return;
    adviseHugePages(parser.implementation->structural_indexes.get(), size * sizeof(uint32_t));
    adviseHugePages(parser.doc.tape.get(), size * sizeof(uint64_t));
    adviseHugePages(parser.doc.string_buf.get(), size * 5 / 3);
}

} // namespace

Result<dom::element, SourceJsonError> RecordReader::parse(dom::parser &parser, std::string_view bytes, bool padded,
                                                         WideNumbers &wide)
{
    // A byte-order mark says nothing in UTF-8; the text is read as if it
    // were not there (and places are counted from after it).
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    allocateInHugePages(parser, bytes.size());
    dom::element root;
    simdjson::error_code code = padded ? parser.parse(bytes.data(), bytes.size(), false).get(root)
                                       : parser.parse(bytes.data(), bytes.size(), true).get(root);
    // Valid JSON may hold numbers simdjson cannot, or reads as zero though
    // they are not; parse them as stand-ins.
    if (code == simdjson::NUMBER_ERROR || (!code && WideNumbers::mayHoldTinyNumbers(bytes))) {
        if (wide.collect(bytes)) {
            const std::string_view replaced = wide.replaced();
            code = parser.parse(replaced.data(), replaced.size(), false).get(root);
            if (code) return SourceJsonError(describeSyntaxError(replaced, code, &wide));
            return root;
        }
    }
    if (code) return SourceJsonError(describeSyntaxError(bytes, code));
    return root;
}

} // namespace vantor

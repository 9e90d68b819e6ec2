#include "RecordWriter.h"

#include "OrderedJsonWriter.h"
#include "RecordKeys.h"
#include "TranslatedText.h"

#include <QCoreApplication>

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <optional>
#include <span>
#include <variant>

namespace vantor {

namespace {

// What a member of an object being written holds: a field of the record, by
// its place in the record's keys; a member kept from the file; or the value
// of a map entry.
using MemberValue = std::variant<size_t, const JsonValue *, const std::string *, const std::vector<Screenshot> *>;
using Member = OrderedJsonWriter::Member<MemberValue>;

const JsonValue nullValue;

struct EncodeFailure {
    std::string message;
};

// The one thing JSON cannot hold that a record can: a pledge that is not a
// finite number.
std::optional<SourceJsonError> unwritable(const StoreApp &a)
{
    if (a.patreon && a.patreon->pledge && !std::isfinite(*a.patreon->pledge))
        return SourceJsonError(translatedText(
                "RecordWriter", QT_TRANSLATE_NOOP("RecordWriter", "The pledge amount of \"%1\" is not a finite number."),
                {a.name}));
    return std::nullopt;
}

void writeAppItems(std::span<const StoreApp> apps, bool teskFields, bool endsArray, int level, std::string &out);

class Emitter {
public:
    Emitter(std::string &out, bool teskFields, bool validateStrings = true,
            const RecordWriter::TextSink *sink = nullptr, const RecordWriter::WrittenApps *written = nullptr)
        : m_w(out, recordSchemas(), validateStrings), m_tesk(teskFields), m_sink(sink), m_written(written)
    {
    }

    void indent(int level) { m_w.indent(level); }

    void value(const std::string &text, int) { m_w.writeString(text); }
    void value(int64_t number, int) { m_w.writeInteger(number); }
    void value(double number, int) { m_w.writeDouble(number); }
    void value(bool flag, int) { m_w.writeBool(flag); }
    void value(const JsonValue &kept, int level) { m_w.write(kept, level); }

    template <typename T>
    void value(const std::vector<T> &list, int level)
    {
        m_w.writeArray(list, level, [this](const T &item, int l) { value(item, l); });
    }

    // A map's keys are arbitrary, so its members are sorted.
    template <typename T>
    void value(const std::map<std::string, T> &map, int level)
    {
        std::vector<Member> &m = scratch(level);
        for (const auto &[key, item] : map) m.push_back({key, &item});
        object(m, level, false, [this](const Member &member, int l) { std::visit([&](auto p) { entry(p, l); }, member.value); });
    }

    void value(const Screenshots &shots, int level)
    {
        if (shots.isStandard()) value(shots.standardList(), level);
        else value(shots.deviceMap(), level);
    }

    void value(const Screenshot &shot, int level)
    {
        if (!shot.width && !shot.height && shot.extraMembers.empty()) m_w.writeString(shot.imageURL);
        else record(shot, level);
    }

    void value(const StoreApp &app, int level)
    {
        if (auto error = unwritable(app)) throw EncodeFailure{error->message()};
        record(app, level);
    }

    void value(const std::vector<StoreApp> &apps, int level)
    {
        if (m_written) writtenApps(level);
        else if (m_sink && !apps.empty()) streamApps(apps, level);
        else m_w.writeArray(apps, level, [this](const StoreApp &a, int l) { value(a, l); });
    }

    template <KeyedRecord Record>
    void value(const Record &r, int level)
    {
        record(r, level);
    }

private:
    // Fields come in written order. Kept members from the file follow them;
    // a key of the record's own never counts as kept, so a field always wins
    // over a kept member of the same name. Only kept members call for sorting.
    template <typename Record>
    void record(const Record &r, int level)
    {
        static constexpr auto fields = keyNames<Record>();
        const bool kept = std::any_of(r.extraMembers.begin(), r.extraMembers.end(), [](const auto &member) {
            return std::find(fields.begin(), fields.end(), member.first) == fields.end();
        });
        if (kept) keptRecord(r, level);
        else fieldsRecord(r, level);
    }

    // Calls f(key, index, asNull) for each key the record writes, in key
    // order: the Tesk-only keys only for Tesk, an absent optional not at all
    // unless it is what makes the source Tesk and was read as null.
    template <typename Record, typename F>
    void forEachWrittenKey(const Record &r, F &&f) const
    {
        forEachKey<Record>([&](const auto &key, size_t index) {
            if (key.teskOnly && !m_tesk) return;
            if constexpr (IsOptional<typename std::decay_t<decltype(key)>::Type>::value) {
                if (!(r.*key.member)) {
                    if constexpr (std::is_same_v<Record, StoreApp>) {
                        if (key.name == "marketplaceID" && r.marketplaceIDNull) f(key, index, true);
                    }
                    return;
                }
            }
            f(key, index, false);
        });
    }

    // The common case, nothing kept: the fields are written straight in key
    // order, with nothing to list or sort first.
    template <typename Record>
    void fieldsRecord(const Record &r, int level)
    {
        std::string &out = m_w.out();
        bool any = false;
        // What comes before a member's value, written in one piece: the
        // separator, the indentation and the quoted key. The first member
        // opens the object instead: "{\n" in place of ",\n".
        auto member = [&](size_t index) {
            static const auto prefixes = memberPrefixes<Record>();
            if (size_t(level) < prefixes.size()) {
                const std::string &prefix = prefixes[size_t(level)][index];
                if (any) {
                    out.append(prefix);
                } else {
                    out += '{';
                    out.append(prefix, 1);
                }
            } else {
                out += any ? ",\n" : "{\n";
                m_w.indent(level + 1);
                out.append(prefixes[0][index], 4); // the key after ",\n  "
            }
            any = true;
        };
        forEachWrittenKey(r, [&](const auto &key, size_t index, bool asNull) {
            member(index);
            if (asNull) out.append("null", 4);
            else value(present(r.*key.member), level + 1);
        });
        if (!any) {
            out.append("{}");
            return;
        }
        out += '\n';
        m_w.indent(level);
        out += '}';
    }

    // What stands before each member's value in an object at the first
    // few nesting levels, where records are: ",\n", the indentation and the
    // quoted key, e.g. ",\n      \"key\": " for a member of an object at
    // level 2.
    template <typename Record>
    static std::array<std::array<std::string, keyCount<Record>>, 8> memberPrefixes()
    {
        std::array<std::array<std::string, keyCount<Record>>, 8> prefixes;
        for (size_t level = 0; level < prefixes.size(); ++level) {
            forEachKey<Record>([&](const auto &key, size_t index) {
                prefixes[level][index] =
                    ",\n" + std::string((level + 1) * 2, ' ') + '"' + std::string(key.name) + "\": ";
            });
        }
        return prefixes;
    }

    template <typename Record>
    void keptRecord(const Record &r, int level)
    {
        std::vector<Member> &m = scratch(level);
        forEachWrittenKey(r, [&](const auto &key, size_t index, bool asNull) {
            if (asNull) m.push_back({key.name, &nullValue});
            else m.push_back({key.name, index, true});
        });
        static constexpr auto fields = keyNames<Record>();
        const size_t before = m.size();
        for (const auto &[name, kept] : r.extraMembers) {
            if (std::find(fields.begin(), fields.end(), name) == fields.end()) m.push_back({name, &kept});
        }
        object(m, level, m.size() == before, [&](const Member &member, int l) {
            if (const size_t *field = std::get_if<size_t>(&member.value)) {
                withKeyAt<Record>(*field, [&](const auto &key) { value(present(r.*key.member), l); });
            } else {
                value(*std::get<const JsonValue *>(member.value), l);
            }
        });
    }

    template <typename T>
    static const T &present(const std::optional<T> &field) { return *field; }
    template <typename T>
    static const T &present(const T &field) { return field; }

    template <typename T>
    void entry(const T *item, int level) { value(*item, level); }
    void entry(size_t, int) {}

    template <typename WriteValue>
    void object(std::vector<Member> &m, int level, bool inOrder, WriteValue &&writeValue)
    {
        m_w.writeObject(m, level, writeValue, inOrder);
    }

    // One reusable member list per nesting level: a record's members stay put
    // while the values below it are written one level deeper.
    std::vector<Member> &scratch(int level)
    {
        if (size_t(level) >= m_scratch.size()) m_scratch.resize(size_t(level) + 1);
        m_scratch[size_t(level)].clear();
        return m_scratch[size_t(level)];
    }

    // Writes the apps array to the sink: what came before is handed over
    // first, then the apps a few at a time through one reused buffer, so the
    // whole text never sits in memory.
    void streamApps(const std::vector<StoreApp> &list, int level)
    {
        constexpr size_t appsPerPiece = 32;
        m_w.out() += "[\n";
        (*m_sink)(m_w.out());
        m_w.out().clear();
        std::string piece;
        for (size_t start = 0; start < list.size(); start += appsPerPiece) {
            size_t end = std::min(list.size(), start + appsPerPiece);
            piece.clear();
            writeAppItems(std::span(list).subspan(start, end - start), m_tesk, end == list.size(), level + 1, piece);
            (*m_sink)(piece);
        }
        m_w.indent(level);
        m_w.out() += ']';
    }

    void writtenApps(int level)
    {
        if (m_written->appCount == 0) {
            m_w.out() += "[]";
            return;
        }
        m_w.out() += "[\n";
        (*m_sink)(m_w.out());
        m_w.out().clear();
        for (std::string_view piece : m_written->pieces) (*m_sink)(piece);
        m_w.indent(level);
        m_w.out() += ']';
    }

    OrderedJsonWriter m_w;
    bool m_tesk;
    const RecordWriter::TextSink *m_sink;
    const RecordWriter::WrittenApps *m_written;
    std::deque<std::vector<Member>> m_scratch; // deque: growing keeps references valid
};

// Appends apps as array items at `level`, each followed by its separator; the
// last is followed by a bare newline when it ends the array. Written without
// checking each string, then checked whole: only text that holds invalid
// UTF-8 is written again string by string.
void writeAppItems(std::span<const StoreApp> apps, bool teskFields, bool endsArray, int level, std::string &out)
{
    const size_t start = out.size();
    for (bool validate : {false, true}) {
        out.resize(start);
        Emitter emitter(out, teskFields, validate);
        for (size_t i = 0; i < apps.size(); ++i) {
            emitter.indent(level);
            emitter.value(apps[i], level);
            out += endsArray && i + 1 == apps.size() ? "\n" : ",\n";
        }
        if (validate || simdjson::validate_utf8(out.data() + start, out.size() - start)) return;
    }
}

bool teskFields(std::optional<AppMode> mode) { return !mode || *mode == AppMode::Tesk; }

size_t estimatedSize(const Source &s)
{
    size_t versions = 0;
    for (const StoreApp &a : s.apps) versions += a.versions.size();
    return 1024 + s.apps.size() * 2048 + versions * 512;
}

} // namespace

Result<std::string, SourceJsonError> RecordWriter::write(const Source &s) const
{
    std::string out;
    out.reserve(estimatedSize(s));
    try {
        // Text read from files is valid UTF-8 already, so check the result once
        // and only write again string by string when something slipped in.
        Emitter(out, teskFields(m_mode), false).value(s, 0);
        if (!simdjson::validate_utf8(out.data(), out.size())) {
            out.clear();
            Emitter(out, teskFields(m_mode), true).value(s, 0);
        }
    } catch (const EncodeFailure &f) {
        return SourceJsonError(f.message);
    }
    return out;
}

Result<Done, SourceJsonError> RecordWriter::write(const Source &s, const TextSink &sink) const
{
    // Check what can fail before anything is handed over.
    for (const StoreApp &a : s.apps) {
        if (auto error = unwritable(a)) return *error;
    }
    std::string out;
    Emitter(out, teskFields(m_mode), true, &sink).value(s, 0);
    sink(out);
    return Done{};
}

Result<Done, SourceJsonError> RecordWriter::write(const Source &s, const TextSink &sink, WrittenApps apps) const
{
    std::string out;
    Emitter(out, teskFields(m_mode), true, &sink, &apps).value(s, 0);
    sink(out);
    return Done{};
}

Result<Done, SourceJsonError> RecordWriter::appendAppItem(const StoreApp &a, bool last, std::string &out) const
{
    if (auto error = unwritable(a)) return *error;
    // Items of the source's apps array sit two levels deep.
    writeAppItems(std::span(&a, 1), teskFields(m_mode), last, 2, out);
    return Done{};
}

std::string RecordWriter::write(const std::vector<AppVersion> &list) const
{
    std::string out;
    Emitter(out, teskFields(m_mode)).value(list, 0);
    return out;
}

} // namespace vantor

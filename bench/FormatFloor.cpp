// The floor that `vantor-cli format` is measured against: a bare simdjson DOM
// parse and a minimal two-space pretty-printer of the tree, keys in file
// order, no records, no threads. Usage: format-floor FILE (text to stdout)
#include <simdjson.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Two spaces per level, so level 3 appends six; level 0 appends nothing.
void indent(std::string &out, int level) { out.append(size_t(level) * 2, ' '); }

// Plain runs are copied whole; only the bytes JSON must escape are looked at
// one by one.
void writeString(std::string &out, std::string_view text)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    // Start of the run not yet copied. Each escaped byte first flushes the run before it, then
    // moves the start past itself: for a"b, the quote at 1 copies "a" and sets run to 2.
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that UTF-8 bytes from 0x80 up don't compare as negative where char is
        // signed and get taken for control characters.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + run, i - run);
        run = i + 1;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    // Copies what follows the last escape, or the whole text when nothing needed one.
    out.append(text.data() + run, text.size() - run);
    out += '"';
}

template <typename T> void writeNumber(std::string &out, T value)
{
    // Enough for the longest 64-bit integer (20 characters) and the shortest round-trip form of a
    // double, so the to_chars error code is not looked at.
    char buffer[32];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Recurses depth first, appending to one shared string. The caller has already placed the cursor,
// so level only indents the children (level + 1) and the closing bracket.
void write(std::string &out, simdjson::dom::element e, int level)
{
    using Type = simdjson::dom::element_type;
    // Each case reads exactly the type just tested, which is what makes value_unsafe() valid
    // there.
    switch (e.type()) {
    case Type::OBJECT: {
        simdjson::dom::object object = e.get_object().value_unsafe();
        if (object.begin() == object.end()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (auto [key, value] : object) {
            if (!first) out += ",\n";
            first = false;
            indent(out, level + 1);
            writeString(out, key);
            out += ": ";
            write(out, value, level + 1);
        }
        out += '\n';
        indent(out, level);
        out += '}';
        return;
    }
    case Type::ARRAY: {
        simdjson::dom::array array = e.get_array().value_unsafe();
        if (array.begin() == array.end()) {
            out += "[]";
            return;
        }
        out += "[\n";
        bool first = true;
        for (simdjson::dom::element item : array) {
            if (!first) out += ",\n";
            first = false;
            indent(out, level + 1);
            write(out, item, level + 1);
        }
        out += '\n';
        indent(out, level);
        out += ']';
        return;
    }
    case Type::STRING: writeString(out, e.get_string().value_unsafe()); return;
    case Type::INT64: writeNumber(out, e.get_int64().value_unsafe()); return;
    case Type::UINT64: writeNumber(out, e.get_uint64().value_unsafe()); return;
    case Type::DOUBLE: writeNumber(out, e.get_double().value_unsafe()); return;
    case Type::BOOL: out += e.get_bool().value_unsafe() ? "true" : "false"; return;
    case Type::NULL_VALUE: out += "null"; return;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: format-floor FILE\n");
        return 2;
    }
    simdjson::padded_string text;
    if (auto error = simdjson::padded_string::load(argv[1]).get(text)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], simdjson::error_message(error));
        return 1;
    }
    // Owns the parsed tree that root points into, so it must outlive the write below.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (auto error = parser.parse(text).get(root)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], simdjson::error_message(error));
        return 1;
    }
    std::string out;
    // An eighth of headroom for added indentation; longer output still grows the string.
    out.reserve(text.size() + text.size() / 8);
    write(out, root, 0);
    out += '\n';
    // Buffered output may fail only when flushed, so success needs both a full write and a clean
    // flush.
    return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0 ? 0 : 1;
}

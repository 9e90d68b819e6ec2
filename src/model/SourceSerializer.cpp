#include "SourceSerializer.h"

#include "RecordReader.h"
#include "RecordWriter.h"

#include <simdjson.h>

namespace vantor {

namespace {

// A source is Tesk when "apps" is an array of objects and one of them has a
// "marketplaceID" key, whatever its value.
AppMode detectMode(simdjson::dom::element root)
{
    simdjson::dom::object top;
    if (root.get_object().get(top)) return AppMode::Wend;
    simdjson::dom::array apps;
    if (top["apps"].get_array().get(apps)) return AppMode::Wend;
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

} // namespace

size_t SourceSerializer::reserveForDecode(size_t size) { return size + simdjson::SIMDJSON_PADDING; }

Result<DecodedSource, SourceReadError> SourceSerializer::decode(const std::string &bytes)
{
    return decodeBytes(bytes, bytes.capacity() - bytes.size() >= simdjson::SIMDJSON_PADDING);
}

Result<DecodedSource, SourceReadError> SourceSerializer::decodePadded(std::string_view bytes)
{
    static_assert(decodePadding >= simdjson::SIMDJSON_PADDING);
    return decodeBytes(bytes, true);
}

Result<DecodedSource, SourceReadError> SourceSerializer::decode(std::string_view bytes)
{
    return decodeBytes(bytes, false);
}

Result<DecodedSource, SourceReadError> SourceSerializer::decodeBytes(std::string_view bytes, bool padded)
{
    simdjson::dom::parser parser;
    auto root = RecordReader::parse(parser, bytes, padded);
    if (!root) return root.error();
    auto source = RecordReader::readSource(*root);
    if (!source) return source.error();
    return DecodedSource{std::move(source).value(), detectMode(*root)};
}

Result<std::string, SourceEncodeError> SourceSerializer::encode(const Source &source, AppMode mode)
{
    auto text = RecordWriter(mode).write(source);
    if (text) text.value() += '\n';
    return text;
}

Result<Done, SourceEncodeError> SourceSerializer::encode(const Source &source, AppMode mode,
                                                       const std::function<void(std::string_view)> &sink)
{
    auto done = RecordWriter(mode).write(source, sink);
    if (done) sink("\n");
    return done;
}

std::string SourceSerializer::encodeString(const Source &source, AppMode mode)
{
    auto bytes = encode(source, mode);
    // The writer never emits invalid UTF-8: strings that are not valid text
    // are written as "", so a successful encode is always valid text.
    if (!bytes) return std::string(failedEncodeText);
    return std::move(bytes).value();
}

} // namespace vantor

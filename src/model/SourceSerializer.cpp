#include "SourceSerializer.h"

#include "LargeTextBuffer.h"
#include "RecordReader.h"
#include "RecordWriter.h"
#include "WideNumbers.h"

#include <simdjson.h>

#include <iterator>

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

Result<DecodedSource, SourceJsonError> SourceSerializer::decodeReleasing(std::shared_ptr<const std::string> &bytes,
                                                                         const AppVisitor *visitor)
{
    simdjson::dom::parser parser;
    WideNumbers wide;
    auto root = RecordReader::parse(parser, *bytes, bytes->capacity() - bytes->size() >= simdjson::SIMDJSON_PADDING,
                                    wide);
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
    size_t count = 0;
    for (const std::vector<StoreApp> &part : parts) count += part.size();
    source->apps.reserve(count);
    for (std::vector<StoreApp> &part : parts) std::move(part.begin(), part.end(), std::back_inserter(source->apps));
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

Result<AppMode, SourceJsonError> SourceSerializer::reformatPadded(std::string_view bytes, std::optional<AppMode> mode,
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

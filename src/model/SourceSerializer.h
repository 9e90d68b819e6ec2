#pragma once

#include "AppMode.h"
#include "Result.h"
#include "Source.h"
#include "SourceJsonError.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

struct DecodedSource {
    Source source;
    AppMode mode;
};

// The one reader and writer of source JSON.
class SourceSerializer {
public:
    static Result<DecodedSource, SourceJsonError> decode(std::string_view bytes);
    // The same; reads in place when the string has decodePadding bytes of
    // spare capacity to serve as the parser's padding.
    static Result<DecodedSource, SourceJsonError> decode(const std::string &bytes);
    static Result<DecodedSource, SourceJsonError> decode(const char *text) { return decode(std::string_view(text)); }
    // Reads in place; the caller guarantees decodePadding readable bytes (of
    // any value) after the text, e.g. the rest of a memory-mapped page.
    static Result<DecodedSource, SourceJsonError> decodePadded(std::string_view bytes);
    static constexpr size_t decodePadding = 64;

    // Sees each app of a source being read, on the thread that read it,
    // before the source takes it: `begin` once, on the calling thread, with
    // how many chunks the apps come in (each read on one thread, in order),
    // how many apps and the type detected; then `app` for each.
    struct AppVisitor {
        std::function<void(size_t chunks, size_t count, AppMode mode)> begin;
        std::function<void(size_t chunk, size_t index, const StoreApp &app)> app;
    };
    // The same as decode, for a file's bytes read into a string with the
    // parser's padding as spare capacity (readAtMost gives them so). The
    // bytes are let go of as soon as they are parsed: `bytes` is then reset,
    // unless numbers kept as written still point into them, so that the
    // file, the parser's buffers and the records are not all held at once.
    // Others may share the bytes meanwhile (hashing them, say). When reading
    // fails, `bytes` may or may not be reset.
    static Result<DecodedSource, SourceJsonError> decodeReleasing(std::shared_ptr<const std::string> &bytes,
                                                                  const AppVisitor *visitor = nullptr);
    // Reads a text this program wrote from a tree (repaired text): its line
    // and column would be in no file the user has, so errors give only the
    // key path.
    static Result<DecodedSource, SourceJsonError> decodeWritten(const std::string &bytes);

    static Result<std::string, SourceJsonError> encode(const Source &source, AppMode mode);
    // The same bytes handed to `sink` in order, piece by piece; for writing a
    // large source out without holding its whole text. Nothing is handed over
    // when the source cannot be encoded.
    static Result<Done, SourceJsonError> encode(const Source &source, AppMode mode,
                                                  const std::function<void(std::string_view)> &sink);
    // The same text, or "// Failed to encode source" when it cannot be made.
    static std::string encodeString(const Source &source, AppMode mode);

    // Reads a source and hands its canonical text to `sink`, as encode would
    // write what decode read, in the given type or else the detected one.
    // Faster and smaller for one-off conversions: each app is written by the
    // thread that read it and not kept. Nothing reaches the sink on failure.
    // Takes padded bytes, as decodePadded does. Returns the type written.
    // Keys the file names twice in one object go to `duplicates`, when given.
    // `consumed`, when given, is handed stretches of `bytes` as they have been
    // read, from any thread, for a caller that may let their memory go (the
    // pages of a mapped file); they must stay readable, as they are read
    // again where the text turns out not to be an ordinary source.
    static Result<AppMode, SourceJsonError> reformatPadded(std::string_view bytes, std::optional<AppMode> mode,
                                                           const std::function<void(std::string_view)> &sink,
                                                           std::vector<DuplicateKey> *duplicates = nullptr,
                                                           const std::function<void(std::string_view)> &consumed = {});
    static constexpr std::string_view failedEncodeText = "// Failed to encode source";

    // Versions in their JSON form, an array of version records, as the
    // clipboard carries them.
    static std::string encodeVersions(const std::vector<AppVersion> &versions);
    static Result<std::vector<AppVersion>, SourceJsonError> decodeVersions(std::string_view json);

private:
    static Result<AppMode, SourceJsonError> reformatWhole(std::string_view bytes, std::optional<AppMode> mode,
                                                          const std::function<void(std::string_view)> &sink,
                                                          std::vector<DuplicateKey> *duplicates);
    static Result<DecodedSource, SourceJsonError> decodeBytes(std::string_view bytes, bool padded,
                                                              bool placesShown = true);
};

} // namespace vantor

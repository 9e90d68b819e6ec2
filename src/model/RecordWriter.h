#pragma once

#include "AppMode.h"
#include "Result.h"
#include "Source.h"
#include "SourceJsonError.h"

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <string>
#include <vector>

namespace vantor {

// Writes records as ordered JSON text. The source type decides which keys
// exist: the Tesk-only fields are left out for Wend; without a type the
// writer behaves as for Tesk. Key order and layout are OrderedJsonWriter's,
// applied to each record's keys without building a tree first.
class RecordWriter {
public:
    explicit RecordWriter(std::optional<AppMode> mode = std::nullopt) : m_mode(mode) {}

    // The source's JSON text, without the final newline.
    Result<std::string, SourceJsonError> write(const Source &source) const;

    // The same text handed to `sink` piece by piece, in order, so that a large
    // source never sits in memory as one text. Nothing reaches the sink when
    // the source cannot be written.
    using TextSink = std::function<void(std::string_view)>;
    Result<Done, SourceJsonError> write(const Source &source, const TextSink &sink) const;

    // Apps already written elsewhere (see appendAppItem), in order, stand in
    // for source.apps, which is ignored; `appCount` says how many they hold.
    struct WrittenApps {
        std::span<const std::string_view> pieces;
        size_t appCount;
    };
    Result<Done, SourceJsonError> write(const Source &source, const TextSink &sink, WrittenApps apps) const;

    // Appends one app as an item of the source's apps array, with its
    // indentation and the separator that follows it.
    Result<Done, SourceJsonError> appendAppItem(const StoreApp &app, bool last, std::string &out) const;
    std::string write(const std::vector<AppVersion> &versions) const;

private:
    std::optional<AppMode> m_mode;
};

} // namespace vantor

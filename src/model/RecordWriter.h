#pragma once

#include "AppMode.h"
#include "JsonValue.h"
#include "Result.h"
#include "Source.h"
#include "SourceEncodeError.h"

#include <optional>
#include <vector>

namespace vantor {

// Turns records into JSON trees. The source type decides which keys exist:
// the Tesk-only fields are left out for Wend. Without a type, the writer
// behaves as for Tesk.
class RecordWriter {
public:
    explicit RecordWriter(std::optional<AppMode> mode = std::nullopt) : m_mode(mode) {}

    Result<JsonValue, SourceEncodeError> write(const Source &source) const;
    Result<JsonValue, SourceEncodeError> write(const StoreApp &app) const;
    JsonValue write(const AppVersion &version) const;
    JsonValue write(const std::vector<AppVersion> &versions) const;

private:
    bool writesTeskFields() const { return !m_mode || *m_mode == AppMode::Tesk; }
    std::optional<AppMode> m_mode;
};

} // namespace vantor

#pragma once

#include <string>

namespace vantor {

// Why a file could not be opened as a document: it could not be read, or its
// content is not a source.
class SourceLoadError {
public:
    enum class Kind { UnreadableFile, InvalidSource };

    SourceLoadError(Kind kind, std::string message) : m_kind(kind), m_message(std::move(message)) {}

    Kind kind() const { return m_kind; }
    const std::string &message() const { return m_message; }
    bool operator==(const SourceLoadError &) const = default;

private:
    Kind m_kind;
    std::string m_message;
};

} // namespace vantor

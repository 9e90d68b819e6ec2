#pragma once

#include <string>

namespace vantor {

// Why a source file could not be read: where in the file, and what was wrong.
class SourceReadError {
public:
    explicit SourceReadError(std::string message) : m_message(std::move(message)) {}
    const std::string &message() const { return m_message; }
    bool operator==(const SourceReadError &) const = default;

private:
    std::string m_message;
};

} // namespace vantor

#pragma once

#include <string>

namespace vantor {

// Why a source could not be written as JSON (a value JSON cannot hold).
class SourceEncodeError {
public:
    explicit SourceEncodeError(std::string message) : m_message(std::move(message)) {}
    const std::string &message() const { return m_message; }
    bool operator==(const SourceEncodeError &) const = default;

private:
    std::string m_message;
};

} // namespace vantor

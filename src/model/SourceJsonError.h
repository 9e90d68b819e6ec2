#pragma once

#include <string>

namespace vantor {

// Why source JSON could not be read (where in the file, and what was wrong)
// or a source could not be written as JSON (a value JSON cannot hold).
class SourceJsonError {
public:
    explicit SourceJsonError(std::string message) : m_message(std::move(message)) {}
    const std::string &message() const { return m_message; }
    bool operator==(const SourceJsonError &) const = default;

private:
    std::string m_message;
};

} // namespace vantor

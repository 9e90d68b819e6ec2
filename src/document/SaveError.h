#pragma once

#include <QCoreApplication>

#include <string>

namespace vantor {

// Why a document could not be saved. `needsDestination` is never shown: the
// window answers it by asking where to save.
class SaveError {
public:
    enum class Kind { NeedsDestination, Encoding, Writing };

    static SaveError needsDestination()
    {
        return SaveError(Kind::NeedsDestination,
                         QCoreApplication::translate("SaveError", "The document has no file location yet.").toStdString());
    }
    static SaveError encoding(std::string message) { return SaveError(Kind::Encoding, std::move(message)); }
    static SaveError writing(std::string message) { return SaveError(Kind::Writing, std::move(message)); }

    Kind kind() const { return m_kind; }
    bool isNeedsDestination() const { return m_kind == Kind::NeedsDestination; }
    const std::string &message() const { return m_message; }
    bool operator==(const SaveError &) const = default;

private:
    SaveError(Kind kind, std::string message) : m_kind(kind), m_message(std::move(message)) {}
    Kind m_kind;
    std::string m_message;
};

} // namespace vantor

#pragma once

#include <string>

namespace vantor {

// Why an ADP could not be unpacked or its manifest read.
class ADPInspectorError {
public:
    enum class Kind {
        // detail, when there is one, is what went wrong ("the disk is full").
        UnzipFailed,
        NoManifest,
        MalformedManifest,
        // Something already stands where the package goes and could not be
        // moved to the trash; detail is its path.
        FolderNotTrashed,
        // The unpacked package could not be moved into place; detail is the
        // file system's own description.
        MoveFailed,
        // Refused before unpacking; detail is the whole message.
        TooLarge,
        NotEnoughSpace,
        ManifestTooLarge,
    };

    explicit ADPInspectorError(Kind kind, std::string detail = {}) : m_kind(kind), m_detail(std::move(detail)) {}

    Kind kind() const { return m_kind; }
    const std::string &detail() const { return m_detail; }
    std::string message() const;

    bool operator==(const ADPInspectorError &) const = default;

private:
    Kind m_kind;
    std::string m_detail;
};

} // namespace vantor

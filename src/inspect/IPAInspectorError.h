#pragma once

#include <string>

namespace vantor {

// Why an .ipa could not be inspected.
class IPAInspectorError {
public:
    enum class Kind {
        NotReadable,
        NoAppBundle,
        NoInfoPlist,
        MalformedInfoPlist,
        // The property-list reader could not read the bytes at all.
        PropertyListUnreadable,
    };

    explicit IPAInspectorError(Kind kind) : m_kind(kind) {}

    Kind kind() const { return m_kind; }
    std::string message() const;

    bool operator==(const IPAInspectorError &) const = default;

private:
    Kind m_kind;
};

} // namespace vantor

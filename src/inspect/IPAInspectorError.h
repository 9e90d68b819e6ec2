#pragma once

#include <string>

namespace vantor {

// Why an .ipa could not be inspected.
class IPAInspectorError {
public:
    enum class Case {
        NotReadable,
        NoAppBundle,
        NoInfoPlist,
        MalformedInfoPlist,
        // The property-list reader could not read the bytes at all.
        PropertyListUnreadable,
    };

    explicit IPAInspectorError(Case c) : m_case(c) {}

    Case kind() const { return m_case; }
    std::string message() const;

    bool operator==(const IPAInspectorError &) const = default;

private:
    Case m_case;
};

} // namespace vantor

#pragma once

#include <QUuid>

#include <optional>

namespace vantor {

// What the editor shows: the source's own fields, or one app named by its
// in-memory id (which may no longer exist, and then selects nothing).
class Selection {
public:
    Selection() = default; // the source
    static Selection source() { return Selection(); }
    static Selection app(const QUuid &id) { return Selection(id); }

    bool isSource() const { return !m_appID; }
    bool isApp() const { return m_appID.has_value(); }
    // The selected app's id; null for the source.
    QUuid appID() const { return m_appID.value_or(QUuid()); }

    bool operator==(const Selection &) const = default;

private:
    explicit Selection(const QUuid &id) : m_appID(id) {}
    std::optional<QUuid> m_appID;
};

} // namespace vantor

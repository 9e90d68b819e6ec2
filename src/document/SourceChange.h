#pragma once

#include <QUuid>

namespace vantor {

// Which apps one announced change of the source may have changed, for
// observers that keep something per app and redo only that. The source's own
// fields and the order of the apps may change with any of them.
class SourceChange {
public:
    enum class Apps {
        All,  // any app may have changed, been added or been removed
        One,  // only the app with id(), changed in place
        None, // no app's content: the source's fields, the order of the
              // apps, apps added or removed
    };

    static SourceChange allApps() { return SourceChange(Apps::All, QUuid()); }
    static SourceChange oneApp(const QUuid &id) { return SourceChange(Apps::One, id); }
    static SourceChange noApp() { return SourceChange(Apps::None, QUuid()); }

    Apps apps() const { return m_apps; }
    // The changed app for Apps::One; null otherwise.
    QUuid id() const { return m_id; }

private:
    SourceChange(Apps apps, const QUuid &id) : m_apps(apps), m_id(id) {}
    Apps m_apps;
    QUuid m_id;
};

} // namespace vantor

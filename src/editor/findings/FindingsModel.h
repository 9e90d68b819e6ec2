#pragma once

#include "AppMode.h"
#include "SourceChange.h"
#include "ValidationIssue.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QPointer>
#include <QUuid>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

class SourceStore;
struct Source;

// The findings of the validator for one document, kept current: after every
// change of the document (an edit, a type switch, a load) they are computed
// again once the event loop runs, and only the rows that differ from the last
// list are removed and inserted, so the rows around an edit, the selection
// and the scroll position stay. An app's findings depend on that app alone:
// while the apps stay those of the last computation, in its order, only the
// apps the store says were changed since are validated again. Column 0 is the message with its severity
// icon, column 1 the app it belongs to.
//
// While nobody looks at them (the dock that shows them is hidden) the
// findings are not computed after a change: they are marked stale, and
// computed once when they are looked at again (setWatched(true)).
//
// After them come the findings of the last link check. They are not computed
// again after a change: each stays as long as its field still holds the
// address that was checked, and goes when that field is changed or removed
// (a version moved to another place counts as removed). A new check replaces
// them all.
class FindingsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { MessageColumn, AppColumn, ColumnCount };
    enum Role {
        AppIDRole = Qt::UserRole + 1, // QUuid; null for source-level findings
        VersionIndexRole,             // int; -1 when the finding is about no version
        FieldRole,                    // int: a FindingField
        SeverityRole,                 // int: a Severity
    };

    struct Row {
        Severity severity = Severity::Error;
        QString message;
        QString appName;
        QUuid appID;
        int versionIndex = -1;
        FindingField field = FindingField::None;
        // For a link's finding: the field's JSON path within its app (or
        // the source) and the address it held when it was checked.
        bool link = false;
        int linkOrder = -1; // where the link comes in the document, for the rows' order
        std::string linkPath;
        std::string linkAddress;
        bool operator==(const Row &) const = default;
    };

    // Watched from the start unless told otherwise; an unwatched model
    // computes nothing until it is watched.
    explicit FindingsModel(SourceStore *store, QObject *parent = nullptr, bool watched = true);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const std::vector<Row> &rows() const { return m_rows; }
    int errorCount() const { return m_errors; }
    // The count as Validate words it: "N issue(s), E error(s)".
    QString summary() const;

    // Computes the findings now instead of when the event loop next runs.
    void refresh();
    // The same, only when a change since the last computation is pending
    // or the findings are stale.
    void refreshIfPending()
    {
        if (m_refreshScheduled || m_stale)
            refresh();
    }

    // Whether anybody looks at the findings. Unwatched, changes of the
    // document only mark them stale (the findings of links still leave with
    // their field's value); watched again, stale findings are computed at once.
    void setWatched(bool watched);
    bool isWatched() const { return m_watched; }
    // Whether the rows are of an older state of the document, not computed
    // again since while unwatched.
    bool isStale() const { return m_stale; }

    // The rows the validator gives for this store's document as it is now.
    static std::vector<Row> findingsOf(const SourceStore &store);

    // Replaces the findings of links (rows with `link` set, in the order to
    // show them); those whose field no longer holds their address are left out.
    void setLinkFindings(std::vector<Row> rows);
    // Adds findings of links to those shown, each in its place by linkOrder,
    // without touching the other rows.
    void addLinkFindings(std::vector<Row> rows);
    int linkFindingCount() const { return static_cast<int>(m_linkRows.size()); }

signals:
    // The list changed (after rows were inserted or removed).
    void findingsChanged();

private:
    // The rows of one app's findings, as last computed.
    struct AppRows {
        QUuid id;
        std::vector<Row> rows;
    };
    static Row rowOf(PlacedIssue &finding, const Source &source);
    // The validator's rows, computing again only the apps changed since the
    // last computation when the apps are those it saw, in its order.
    std::vector<Row> validatorRows();
    void noteChange(const SourceChange &change);
    void scheduleRefresh();
    // Whether the rows shown wait for a computation: link rows then go only
    // into m_linkRows, which that computation shows.
    bool rowsPending() const { return m_refreshScheduled || m_stale; }
    void replaceRows(std::vector<Row> rows);
    void dropChangedLinks();
    // Whether a link's row is about what its field holds now.
    std::function<bool(const Row &)> linkHolder() const;
    void showRows();

    QPointer<SourceStore> m_store;
    std::vector<Row> m_rows;
    std::vector<Row> m_validatorRows; // as last computed
    std::vector<AppRows> m_appRows;   // the same, of each app in order
    AppMode m_rowsMode = AppMode::Wend;
    // What changed since the validator's rows were computed; all when they
    // never were.
    std::optional<SourceChange> m_changeSince = SourceChange::allApps();
    std::vector<Row> m_linkRows;
    int m_errors = 0;
    bool m_refreshScheduled = false;
    bool m_watched = true;
    bool m_stale = false;
    QIcon m_errorIcon;
    QIcon m_warningIcon;
};

} // namespace vantor

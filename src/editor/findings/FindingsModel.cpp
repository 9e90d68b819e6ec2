/*
 * Presents the validator's findings, followed by findings about links, as one flat table. Store
 * changes are merged in m_changeSince and handled once on the next pass of the event loop: refresh
 * validates again what changed, showRows joins both kinds of rows, and replaceRows turns the
 * difference into row signals. While the model is not watched, changes only mark it stale and drop
 * outdated link findings, and setWatched catches up later. Link findings can also be merged
 * straight into the shown rows, which relies on m_rows ending with exactly m_linkRows.
 */
#include "FindingsModel.h"

#include "BlankText.h"
#include "PlainText.h"
#include "Preferences.h"
#include "QtText.h"
#include "SourceLinks.h"
#include "SourceStore.h"
#include "Validator.h"

#include <QApplication>
#include <QHash>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace vantor {

namespace {

QIcon themeIcon(const char *name, QStyle::StandardPixmap fallback)
{
    return QIcon::fromTheme(QLatin1String(name), QApplication::style()->standardIcon(fallback));
}

} // namespace

FindingsModel::FindingsModel(SourceStore *store, QObject *parent, bool watched)
    : QAbstractTableModel(parent), m_store(store), m_watched(watched),
      m_errorIcon(themeIcon("dialog-error", QStyle::SP_MessageBoxCritical)),
      m_warningIcon(themeIcon("dialog-warning", QStyle::SP_MessageBoxWarning))
{
    if (m_store) {
        const auto allChanged = [this] {
            // A loaded document or another mode can alter the findings of every app, so no cached
            // app rows may be reused.
            noteChange(SourceChange::allApps());
            scheduleRefresh();
        };
        connect(m_store, &SourceStore::documentDidLoad, this, allChanged);
        connect(m_store, &SourceStore::modeDidChange, this, allChanged);
        connect(m_store, &SourceStore::sourceDidChange, this, [this] {
            noteChange(m_store->announcedChange());
            scheduleRefresh();
        });
    }
    // An unwatched model starts empty and stale, which puts off the first validation until
    // setWatched(true).
    if (m_watched)
        refresh();
    else
        m_stale = true;
}

int FindingsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int FindingsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FindingsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row &row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        // Tooltips would be read as rich text when they look like it.
        if (role == Qt::ToolTipRole)
            return plainToolTip(index.column() == MessageColumn ? row.message : row.appName);
        return index.column() == MessageColumn ? row.message : row.appName;
    case Qt::DecorationRole:
        if (index.column() == MessageColumn)
            return row.severity == Severity::Error ? m_errorIcon : m_warningIcon;
        return {};
    // This role and the ones below ignore the column, so either cell of a row leads to the same
    // finding.
    case AppIDRole:
        return row.appID;
    case VersionIndexRole:
        return row.versionIndex;
    case FieldRole:
        return static_cast<int>(row.field);
    case SeverityRole:
        return static_cast<int>(row.severity);
    default:
        return {};
    }
}

QVariant FindingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == MessageColumn ? tr("Issue") : tr("App");
}

QString FindingsModel::summary() const
{
    return tr("%1 issue(s), %2 error(s)").arg(m_rows.size()).arg(m_errors);
}

// Turns a placed finding into a row. An app index that is negative or past the end gives a row for
// the source, whose appID stays null; linkHolder reads a null appID the same way.
FindingsModel::Row FindingsModel::rowOf(PlacedIssue &finding, const Source &source)
{
    Row row;
    row.severity = finding.issue.severity;
    row.message = toQString(finding.issue.message);
    row.versionIndex = finding.versionIndex;
    row.field = finding.field;
    if (finding.appIndex >= 0 && static_cast<std::size_t>(finding.appIndex) < source.apps.size()) {
        const StoreApp &app = source.apps[static_cast<std::size_t>(finding.appIndex)];
        row.appID = app.id;
        row.appName = isBlank(app.name) ? tr("Untitled App") : shownText(app.name);
    } else {
        row.appName = tr("Source");
    }
    return row;
}

// Validates the whole document in one go from the store alone, using neither the per-app cache nor
// the link findings of a model.
std::vector<FindingsModel::Row> FindingsModel::findingsOf(const SourceStore &store)
{
    const Source &source = store.source();
    std::vector<PlacedIssue> placed = Validator::placedFindings(source, store.mode(), Preferences::sourceDirectoryHost());
    std::vector<Row> rows;
    rows.reserve(placed.size());
    for (PlacedIssue &finding : placed)
        rows.push_back(rowOf(finding, source));
    return rows;
}

// Merges a change into those waiting for the next refresh. A waiting "none" is simply replaced,
// and a waiting "all" stays. For example, app A followed by A again remains A, while A followed by
// B becomes all apps, since only one identity can be held.
void FindingsModel::noteChange(const SourceChange &change)
{
    // Both at once: one app only when both are of that one.
    if (!m_changeSince || m_changeSince->apps() == SourceChange::Apps::None)
        m_changeSince = change;
    else if (change.apps() == SourceChange::Apps::All
             || (change.apps() == SourceChange::Apps::One && m_changeSince->apps() == SourceChange::Apps::One
                 && m_changeSince->id() != change.id()))
        m_changeSince = SourceChange::allApps();
}

// Gives the validator's rows, source first and then the apps in document order, validating again
// only the apps that need it. With three apps and a change noted for the second, one app is
// validated and the rows of the other two are taken from m_appRows.
std::vector<FindingsModel::Row> FindingsModel::validatorRows()
{
    const Source &source = m_store->source();
    const AppMode mode = m_store->mode();
    // With nothing noted, the change counts as touching no app, and matching cached rows are all
    // reused. Reading it also uses it up, so the next refresh starts from changes made after this
    // one.
    const SourceChange change = m_changeSince.value_or(SourceChange::noApp());
    m_changeSince.reset();
    // The cache is matched by position: adding, removing or moving an app makes the sizes or the
    // identities differ, and then every app is validated again.
    const bool sameApps = change.apps() != SourceChange::Apps::All && mode == m_rowsMode
        && m_appRows.size() == source.apps.size()
        && std::equal(m_appRows.begin(), m_appRows.end(), source.apps.begin(),
                      [](const AppRows &rows, const StoreApp &app) { return rows.id == app.id; });
    // Each app's findings depend on that app alone.
    if (!sameApps) {
        m_appRows.assign(source.apps.size(), {});
        m_rowsMode = mode;
    }
    for (std::size_t a = 0; a < source.apps.size(); ++a) {
        if (sameApps && !(change.apps() == SourceChange::Apps::One && source.apps[a].id == change.id()))
            continue;
        std::vector<PlacedIssue> placed;
        Validator::addAppFindings(source.apps[a], static_cast<int>(a), mode, placed);
        AppRows &app = m_appRows[a];
        app.id = source.apps[a].id;
        app.rows.clear();
        for (PlacedIssue &finding : placed)
            app.rows.push_back(rowOf(finding, source));
    }
    // Findings about the source itself are not cached; they are computed at every refresh,
    // whatever the change was.
    std::vector<PlacedIssue> placed = Validator::sourceFindings(source, mode, Preferences::sourceDirectoryHost());
    std::vector<Row> rows;
    for (PlacedIssue &finding : placed)
        rows.push_back(rowOf(finding, source));
    for (const AppRows &app : m_appRows)
        rows.insert(rows.end(), app.rows.begin(), app.rows.end());
    return rows;
}

void FindingsModel::scheduleRefresh()
{
    if (m_refreshScheduled)
        return;
    m_refreshScheduled = true;
    // Several changes in one pass of the event loop (an import touching many
    // fields) are validated once.
    QTimer::singleShot(0, this, [this] {
        // A direct refresh, as from setWatched, may have done the work since the timer was set and
        // cleared the flag.
        if (!m_refreshScheduled)
            return;
        // Tested when the timer fires, so what counts is whether the model is watched now, not
        // when the change came in.
        if (m_watched) {
            refresh();
            return;
        }
        // Nobody looks: the validator waits, but a link's finding goes with
        // its field's value now, as it would in view (a value changed and
        // changed back is still a change).
        m_refreshScheduled = false;
        m_stale = true;
        dropChangedLinks();
    });
}

void FindingsModel::refresh()
{
    m_refreshScheduled = false;
    m_stale = false;
    // Kept apart from m_rows so that showRows can rebuild the table when only the link findings
    // change, without running the validator.
    m_validatorRows = m_store ? validatorRows() : std::vector<Row>{};
    showRows();
}

// Turning watching off leaves the shown rows as they are. Turning it on refreshes at once only
// when stale; a change still waiting for its timer is handled there, as the timer then finds the
// model watched.
void FindingsModel::setWatched(bool watched)
{
    if (m_watched == watched)
        return;
    m_watched = watched;
    if (m_watched && m_stale)
        refresh();
}

// Replaces all link findings. The rows are not sorted here, so they must come in ascending
// linkOrder: addLinkFindings searches m_linkRows by bisection.
void FindingsModel::setLinkFindings(std::vector<Row> rows)
{
    m_linkRows = std::move(rows);
    // A change is waiting to be looked at: the refresh shows these too.
    if (!rowsPending())
        showRows();
}

void FindingsModel::showRows()
{
    dropChangedLinks();
    std::vector<Row> rows;
    rows.reserve(m_validatorRows.size() + m_linkRows.size());
    rows.insert(rows.end(), m_validatorRows.begin(), m_validatorRows.end());
    rows.insert(rows.end(), m_linkRows.begin(), m_linkRows.end());
    replaceRows(std::move(rows));
}

// Removes the link findings whose address is no longer in the document. Only m_linkRows shrinks;
// the rows shown follow when showRows next runs.
void FindingsModel::dropChangedLinks()
{
    if (m_linkRows.empty())
        return;
    // The capture builds the holder once, so the app lookup is not made anew for each row.
    std::erase_if(m_linkRows, [held = linkHolder()](const Row &row) { return !held(row); });
}

// Returns a test of whether a link finding still fits the document: its app exists and the value
// at its path equals the address that was checked. The test refers to the store's source and keeps
// app indexes from this moment, so use it at once and do not hold it across document changes.
// Without a store no finding passes.
std::function<bool(const FindingsModel::Row &)> FindingsModel::linkHolder() const
{
    if (!m_store)
        return [](const Row &) { return false; };
    const Source &source = m_store->source();
    // Apps by identity, looked up once for all rows.
    auto apps = std::make_shared<QHash<QUuid, int>>();
    apps->reserve(static_cast<qsizetype>(source.apps.size()));
    for (std::size_t a = 0; a < source.apps.size(); ++a)
        apps->insert(source.apps[a].id, static_cast<int>(a));
    return [&source, apps](const Row &row) {
        // Stays -1 for a finding about the source itself.
        int appIndex = -1;
        if (!row.appID.isNull()) {
            const auto it = apps->constFind(row.appID);
            if (it == apps->constEnd())
                return false;
            appIndex = *it;
        }
        const std::string *value = SourceLinks::valueAt(source, appIndex, row.linkPath);
        // No value at the path counts as changed too.
        return value && *value == row.linkAddress;
    };
}

// Merges newly found link findings into the table by linkOrder, without rebuilding it. Findings
// whose address has changed in the meantime are left out.
void FindingsModel::addLinkFindings(std::vector<Row> rows)
{
    const auto byOrder = [](const Row &a, const Row &b) { return a.linkOrder < b.linkOrder; };
    // Stable, so findings of equal order keep the sequence they were given in; upper_bound then
    // puts them after equal ones already held.
    std::stable_sort(rows.begin(), rows.end(), byOrder);
    if (rowsPending()) {
        // The refresh to come shows them, checked against the changed document.
        for (Row &row : rows)
            m_linkRows.insert(std::upper_bound(m_linkRows.begin(), m_linkRows.end(), row, byOrder), std::move(row));
        return;
    }
    std::erase_if(rows, [held = linkHolder()](const Row &row) { return !held(row); });
    if (rows.empty())
        return;
    // The rows shown are the validator's, then m_linkRows; the new ones go
    // in by their order, a run of them at a time (mostly one run at the end).
    const std::size_t linkStart = m_rows.size() - m_linkRows.size();
    std::size_t next = 0;
    // For example, with held orders 2 and 5, new orders 3, 4, 5 and 7, and ten validator rows: 3
    // and 4 go in as rows 11 and 12 before the held 5, then 5 and 7 follow it as rows 14 and 15,
    // in two insertions.
    while (next < rows.size()) {
        const auto at = std::upper_bound(m_linkRows.begin(), m_linkRows.end(), rows[next], byOrder);
        // Taken as a number now, because the insertion into m_linkRows below invalidates `at`.
        const std::size_t position = static_cast<std::size_t>(at - m_linkRows.begin());
        // The run: the new rows that come before the row now at `position`.
        std::size_t end = next + 1;
        // Strictly less: a new row of equal order belongs after the held one, so it starts the
        // next run.
        while (end < rows.size() && (at == m_linkRows.end() || rows[end].linkOrder < at->linkOrder))
            ++end;
        const auto from = rows.begin() + static_cast<std::ptrdiff_t>(next);
        const auto to = rows.begin() + static_cast<std::ptrdiff_t>(end);
        const int first = static_cast<int>(linkStart + position);
        beginInsertRows(QModelIndex(), first, first + static_cast<int>(end - next) - 1);
        // Copied here first, since the next line moves the same rows out.
        m_linkRows.insert(at, from, to);
        m_rows.insert(m_rows.begin() + first, std::make_move_iterator(from), std::make_move_iterator(to));
        endInsertRows();
        next = end;
    }
    emit findingsChanged();
}

// Changes the table to `rows` with at most one removal and one insertion, so that views keep
// selection and position on the untouched rows. From A B C D to A X C D, head is 1 and tail is 2,
// so only row 1 is removed and inserted again.
void FindingsModel::replaceRows(std::vector<Row> rows)
{
    // Rows equal at the start and at the end stay; only the middle, where an
    // edit changes the findings, is removed and inserted.
    const std::size_t oldSize = m_rows.size();
    const std::size_t newSize = rows.size();
    std::size_t head = 0;
    while (head < oldSize && head < newSize && m_rows[head] == rows[head])
        ++head;
    std::size_t tail = 0;
    // Leaving out the head keeps a row from being counted twice: from A A to A, head is 1 and
    // nothing is left for the tail, so one row is removed.
    while (tail < oldSize - head && tail < newSize - head && m_rows[oldSize - 1 - tail] == rows[newSize - 1 - tail])
        ++tail;

    const std::size_t oldMiddle = oldSize - head - tail;
    const std::size_t newMiddle = newSize - head - tail;
    // Equal lists send no signal at all, not even findingsChanged.
    if (oldMiddle == 0 && newMiddle == 0)
        return;
    const int first = static_cast<int>(head);
    if (oldMiddle > 0) {
        beginRemoveRows(QModelIndex(), first, first + static_cast<int>(oldMiddle) - 1);
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(head),
                     m_rows.begin() + static_cast<std::ptrdiff_t>(head + oldMiddle));
        endRemoveRows();
    }
    // Goes in at the same place as the removal: with the old middle gone, the unchanged tail now
    // starts at `head`.
    if (newMiddle > 0) {
        beginInsertRows(QModelIndex(), first, first + static_cast<int>(newMiddle) - 1);
        m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(head),
                      std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(head)),
                      std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(head + newMiddle)));
        endInsertRows();
    }
    // Counted over the whole table before the signal, so a listener that calls summary gets the
    // new number.
    m_errors = static_cast<int>(
        std::count_if(m_rows.begin(), m_rows.end(), [](const Row &row) { return row.severity == Severity::Error; }));
    emit findingsChanged();
}

} // namespace vantor

/*
 * Filters the app list by a folded text, caching for each source row one search key joined from
 * its name, bundle identifier and developer. Keys are built when a row is first tested and marked
 * unknown when its data changes. Since they are indexed by row number, they are all dropped before
 * a reset, insertion, removal, move or layout change. A new filter text leaves the keys alone and
 * only reruns the test.
 */
#include "AppFilterModel.h"

#include "AppFilter.h"
#include "AppListModel.h"
#include "SearchText.h"

namespace vantor {

AppFilterModel::AppFilterModel(AppListModel *apps, AppFilter &filter, QObject *parent)
    : QSortFilterProxyModel(parent), m_apps(apps), m_filter(&filter), m_folded(filter.foldedText())
{
    // Connected before the proxy's own handlers, so that a changed row is
    // filtered by its new text.
    connect(apps, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                forgetKeys(topLeft.row(), bottomRight.row());
            });
    // Dropped before the rows shift, so that no key is later read under another row's number.
    connect(apps, &QAbstractItemModel::modelAboutToBeReset, this, qOverload<>(&AppFilterModel::forgetKeys));
    connect(apps, &QAbstractItemModel::rowsAboutToBeInserted, this, qOverload<>(&AppFilterModel::forgetKeys));
    connect(apps, &QAbstractItemModel::rowsAboutToBeRemoved, this, qOverload<>(&AppFilterModel::forgetKeys));
    connect(apps, &QAbstractItemModel::rowsAboutToBeMoved, this, qOverload<>(&AppFilterModel::forgetKeys));
    connect(apps, &QAbstractItemModel::layoutAboutToBeChanged, this, qOverload<>(&AppFilterModel::forgetKeys));
    connect(&filter, &AppFilter::changed, this, &AppFilterModel::filterChanged);
    setSourceModel(apps);
}

bool AppFilterModel::isFiltering() const
{
    return !m_folded.isEmpty();
}

int AppFilterModel::appListRow(int row) const
{
    const QModelIndex shown = index(row, 0);
    return shown.isValid() ? mapToSource(shown).row() : -1;
}

int AppFilterModel::rowOfAppListRow(int appListRow) const
{
    const QModelIndex listed = m_apps->index(appListRow, 0);
    if (!listed.isValid())
        return -1;
    const QModelIndex shown = mapFromSource(listed);
    return shown.isValid() ? shown.row() : -1;
}

bool AppFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (sourceParent.isValid())
        return false;
    if (sourceRow == 0 || m_folded.isEmpty())
        return true;
    return searchKey(sourceRow).contains(m_folded);
}

// The reference points into m_keys and holds only until the next resize or clear.
const QString &AppFilterModel::searchKey(int sourceRow) const
{
    const size_t row = size_t(sourceRow);
    if (row >= m_keys.size()) {
        // Makes room for the whole list at once, so testing rows in turn doesn't resize for each;
        // row + 1 keeps the access below in range.
        const size_t rows = std::max(size_t(m_apps->rowCount()), row + 1);
        m_keys.resize(rows);
        m_known.resize(rows, false);
    }
    if (!m_known[row]) {
        const QModelIndex index = m_apps->index(sourceRow, 0);
        // The name as the row shows it (an unnamed app is found as "Untitled
        // App"); the line breaks keep a match within one field.
        m_keys[row] = foldedForSearch(index.data(Qt::DisplayRole).toString()) + QLatin1Char('\n') +
                      foldedForSearch(index.data(AppListModel::BundleIdentifierRole).toString()) +
                      QLatin1Char('\n') + foldedForSearch(index.data(AppListModel::DeveloperNameRole).toString());
        m_known[row] = true;
    }
    return m_keys[row];
}

void AppFilterModel::forgetKeys()
{
    m_keys.clear();
    m_known.clear();
}

void AppFilterModel::forgetKeys(int first, int last)
{
    // Rows past the end of m_known have no key yet, so there is nothing to forget. The old string
    // stays until searchKey overwrites it.
    for (int row = std::max(first, 0); row <= last && size_t(row) < m_known.size(); ++row)
        m_known[size_t(row)] = false;
}

void AppFilterModel::filterChanged()
{
    const QString folded = m_filter ? m_filter->foldedText() : QString();
    // A space typed after a word changes the raw text but not its trimmed, folded form, so no
    // refiltering is needed.
    if (folded == m_folded)
        return;
    m_folded = folded;
    invalidateFilter();
}

} // namespace vantor

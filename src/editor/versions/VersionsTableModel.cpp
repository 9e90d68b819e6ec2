/*
 * Presents the selected app's versions to a table view and carries cell edits back to the store. A
 * cell is found by its column's text id, which data() matches to a field for reading and commit()
 * for writing, so a new column needs a branch in both. An edit runs from setData() through
 * commit() to the store, under a step name made from the column's title. The store can change
 * behind the model, so reload() has to be called when rows are added, removed or reordered.
 */
#include "VersionsTableModel.h"

#include "AppIdentity.h"
#include "DecimalText.h"
#include "QtText.h"
#include "SourceStore.h"

#include <algorithm>

namespace vantor {

VersionsTableModel::VersionsTableModel(SourceStore *store, QObject *parent)
    : QAbstractTableModel(parent), m_store(store)
{
    const bool tesk = store && store->mode() == AppMode::Tesk;
    m_columns = {
        {QStringLiteral("version"), tr("Version"), 70},
        {QStringLiteral("buildVersion"), tr("Build"), 55},
        {QStringLiteral("date"), tr("Date"), 160},
        {QStringLiteral("size"), tr("Size (B)"), 80},
        {QStringLiteral("downloadURL"), tesk ? tr("manifest.json URL") : tr("Download URL"), 240},
        {QStringLiteral("minOSVersion"), tr("Min iOS"), 70},
    };
}

const StoreApp *VersionsTableModel::selectedApp() const
{
    // m_store is a QPointer and turns null when the store is destroyed; the table then reads as
    // empty.
    return m_store ? m_store->selectedApp() : nullptr;
}

int VersionsTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    const StoreApp *app = selectedApp();
    return app ? int(app->versions.size()) : 0;
}

int VersionsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant VersionsTableModel::data(const QModelIndex &index, int role) const
{
    // Tooltips take the same path as display, so a long text is shortened there too.
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole)
        return {};
    const StoreApp *app = selectedApp();
    // Rows are checked against the store's present list, as an index made before a removal may
    // still be asked about until reload() runs.
    if (!app || index.row() < 0 || size_t(index.row()) >= app->versions.size() || index.column() < 0 ||
        size_t(index.column()) >= m_columns.size())
        return {};
    const AppVersion &v = app->versions[size_t(index.row())];
    const QString &id = m_columns[size_t(index.column())].id;
    // A cell shows (and its delegate measures) the beginning of a long
    // text; its editor gets the whole.
    const auto text = [role](const std::string &stored) {
        return role == Qt::EditRole ? toQString(stored) : shownText(stored);
    };
    if (id == QLatin1String("version"))
        return text(v.version);
    if (id == QLatin1String("buildVersion"))
        return text(v.buildVersion);
    if (id == QLatin1String("date"))
        return text(v.date);
    // Plain digits without grouping, a form that commit() can parse back.
    if (id == QLatin1String("size"))
        return QString::number(v.size);
    if (id == QLatin1String("downloadURL"))
        return text(v.downloadURL);
    if (id == QLatin1String("minOSVersion"))
        return v.minOSVersion ? text(*v.minOSVersion) : QString();
    return {};
}

QVariant VersionsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_columns[size_t(section)].title;
    return {};
}

Qt::ItemFlags VersionsTableModel::flags(const QModelIndex &index) const
{
    // The invalid index stands for the space outside the rows. Rows lack the drop flag, so the
    // view puts its indicator above or below a row instead of on it.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
}

bool VersionsTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || size_t(index.column()) >= m_columns.size())
        return false;
    commit(m_columns[size_t(index.column())].id, index.row(), value.toString());
    emit dataChanged(index, index);
    return true;
}

void VersionsTableModel::commit(const QString &columnID, int row, const QString &text)
{
    const StoreApp *app = selectedApp();
    if (!app || row < 0 || size_t(row) >= app->versions.size())
        return;
    // One step per committed cell, named after its column.
    const QUuid id = app->id;
    const size_t at = size_t(row);
    // The lookup rejects an unknown id before any edit is made and gives the title for the step
    // name, such as "Change Build".
    const auto column = std::find_if(m_columns.begin(), m_columns.end(), [&](const Col &c) { return c.id == columnID; });
    if (column == m_columns.end())
        return;
    const QString name = tr("Change %1").arg(column->title);
    const std::string utf8 = toUtf8(text);
    // A size that does not parse as a decimal is stored as 0.
    if (columnID == QLatin1String("version"))
        m_store->setVersionField(name, id, at, &AppVersion::version, utf8);
    else if (columnID == QLatin1String("buildVersion"))
        m_store->setVersionField(name, id, at, &AppVersion::buildVersion, utf8);
    else if (columnID == QLatin1String("date"))
        m_store->setVersionField(name, id, at, &AppVersion::date, utf8);
    else if (columnID == QLatin1String("size"))
        m_store->setVersionField(name, id, at, &AppVersion::size, parseSignedDecimal(utf8).value_or(0));
    else if (columnID == QLatin1String("downloadURL"))
        m_store->setVersionField(name, id, at, &AppVersion::downloadURL, utf8);
    else if (columnID == QLatin1String("minOSVersion"))
        m_store->setVersionField(name, id, at, &AppVersion::minOSVersion, toOptionalUtf8(text));
}

QStringList VersionsTableModel::mimeTypes() const
{
    // The clipboard type for whole versions is not listed, since a drag within the table works
    // with row indexes.
    return {versionRowMimeType()};
}

QString VersionsTableModel::versionsMimeType()
{
    return identityKey("versions");
}

QString VersionsTableModel::versionRowMimeType()
{
    return identityKey("versionRow");
}

void VersionsTableModel::reload()
{
    // A reset makes attached views drop their selection and open editors, so it is more than a
    // repaint; VersionsTableView also refits its columns on it.
    beginResetModel();
    endResetModel();
}

} // namespace vantor

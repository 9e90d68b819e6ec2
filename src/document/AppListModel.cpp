/*
 * Presents a store's source and apps as rows, with m_facts remembering what each row last
 * announced. Values are read live from the store, while the facts give the row count and decide
 * which rows to announce. Both store signals lead to refreshRows, which resets the model when the
 * app ids or their order differ and otherwise emits dataChanged for the rows whose facts differ.
 * When the store is destroyed the rows are emptied, and the guarded pointer makes later lookups
 * return fallbacks.
 */
#include "AppListModel.h"

#include "BlankText.h"

#include "QtText.h"
#include "SourceStore.h"

#include <algorithm>

namespace vantor {

AppListModel::AppListModel(SourceStore *store, QObject *parent) : QAbstractListModel(parent), m_store(store)
{
    Q_ASSERT(store);
    m_facts = currentFacts();
    m_featured = store->source().featuredApps;
    // A load announces itself before the source change; views that rebuild on
    // it must already see the new rows.
    connect(store, &SourceStore::documentDidLoad, this, &AppListModel::refreshRows);
    // If both signals follow one load, the second refresh compares equal facts and announces
    // nothing.
    connect(store, &SourceStore::sourceDidChange, this, &AppListModel::refreshRows);
    connect(store, &QObject::destroyed, this, &AppListModel::storeDestroyed);
}

int AppListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_facts.size());
}

QVariant AppListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || !m_store)
        return {};
    const Source &source = m_store->source();
    // Rows are counted from m_facts, but the live source can be shorter until refreshRows runs:
    // with two apps left, row 3 would read index 2, past the end.
    if (size_t(index.row()) > source.apps.size()) return {};
    const bool isSource = index.row() == 0;
    const StoreApp *app = isSource ? nullptr : &source.apps[size_t(index.row() - 1)];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        if (isSource && !m_firstRowName.isEmpty()) return m_firstRowName;
        if (isSource) return source.name.empty() ? tr("Source") : shownText(source.name);
        // A name of only spaces shows like no name; the stored text stays.
        return isBlank(app->name) ? tr("Untitled App") : shownText(app->name);
    case AppIDRole: return isSource ? QUuid() : app->id;
    case NameRole: return toQString(isSource ? source.name : app->name);
    case IconURLRole: return isSource ? toQString(source.iconURL) : toQString(app->iconURL);
    case BundleIdentifierRole: return isSource ? QString() : toQString(app->bundleIdentifier);
    case FeaturedRole: return !isSource && m_store->isFeaturedBundleID(app->bundleIdentifier);
    case DeveloperNameRole: return isSource ? QString() : toQString(app->developerName);
    default: return {};
    }
}

Qt::ItemFlags AppListModel::flags(const QModelIndex &index) const
{
    // An invalid index gets the drop flag too, so a view can offer drops outside its rows. Row 0
    // is the source and stays undraggable.
    Qt::ItemFlags flags = QAbstractListModel::flags(index) | Qt::ItemIsDropEnabled;
    if (index.isValid() && index.row() > 0)
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}

QHash<int, QByteArray> AppListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(AppIDRole, "appID");
    names.insert(NameRole, "name");
    names.insert(IconURLRole, "iconURL");
    names.insert(BundleIdentifierRole, "bundleIdentifier");
    names.insert(FeaturedRole, "featured");
    names.insert(DeveloperNameRole, "developerName");
    return names;
}

int AppListModel::rowOfSelection() const
{
    if (!m_store || m_store->selection().isSource()) return 0;
    return std::max(0, rowOfApp(m_store->selection().appID()));
}

int AppListModel::rowOfApp(const QUuid &id) const
{
    if (!m_store || id.isNull()) return -1;
    const int index = m_store->indexOfApp(id);
    // A bare + 1 would turn a not-found -1 into 0, the source's row.
    return index < 0 ? -1 : index + 1;
}

AppListModel::RowFacts AppListModel::sourceFacts() const
{
    const Source &source = m_store->source();
    // A missing icon URL and an empty one compare as equal, just as both show as empty text.
    return {QUuid(), source.name, source.iconURL.value_or(std::string()), {}, {}, false};
}

AppListModel::RowFacts AppListModel::appFacts(const StoreApp &app) const
{
    return {app.id, app.name, app.iconURL, app.bundleIdentifier, app.developerName,
            m_store->isFeaturedBundleID(app.bundleIdentifier)};
}

std::vector<AppListModel::RowFacts> AppListModel::currentFacts() const
{
    std::vector<RowFacts> facts;
    if (!m_store) return facts;
    const Source &source = m_store->source();
    facts.reserve(source.apps.size() + 1);
    facts.push_back(sourceFacts());
    for (const StoreApp &app : source.apps) facts.push_back(appFacts(app));
    return facts;
}

bool AppListModel::hasSameApps() const
{
    const std::vector<StoreApp> &apps = m_store->source().apps;
    // Also keeps i + 1 within m_facts in the loop below.
    if (m_facts.size() != apps.size() + 1) return false;
    for (size_t i = 0; i < apps.size(); ++i)
        if (m_facts[i + 1].id != apps[i].id) return false;
    return true;
}

void AppListModel::refreshRows()
{
    if (!m_store) return;
    const SourceChange &change = m_store->announcedChange();
    if (!hasSameApps()) {
        beginResetModel();
        // The facts are swapped between the begin and end calls because rowCount reads them.
        m_facts = currentFacts();
        m_featured = m_store->source().featuredApps;
        endResetModel();
        return;
    }
    const std::vector<StoreApp> &apps = m_store->source().apps;
    // Rows are only marked while the facts are updated; signals go out at the end, so a listener
    // never meets a half-updated m_facts.
    std::vector<bool> changed(m_facts.size(), false);
    auto follow = [&](size_t row, RowFacts &&facts) {
        if (m_facts[row] == facts) return;
        m_facts[row] = std::move(facts);
        changed[row] = true;
    };
    // Compared on every refresh, since change.apps() narrows down only the app rows.
    follow(0, sourceFacts());
    if (change.apps() == SourceChange::Apps::All) {
        for (size_t i = 0; i < apps.size(); ++i) follow(i + 1, appFacts(apps[i]));
    } else {
        // Only the changed app's own values can differ, and whether a row is
        // featured when the source's featured list changed.
        const bool featuredChanged = m_featured != m_store->source().featuredApps;
        for (size_t i = 0; i < apps.size(); ++i) {
            if (change.apps() == SourceChange::Apps::One && apps[i].id == change.id()) {
                // Compares all of this app's facts, including featured, because an edited bundle
                // identifier can alter that as well.
                follow(i + 1, appFacts(apps[i]));
            } else if (featuredChanged) {
                // The other apps keep their remaining facts, so a changed featured list costs one
                // lookup per app and no string copies.
                const bool featured = m_store->isFeaturedBundleID(apps[i].bundleIdentifier);
                if (m_facts[i + 1].featured != featured) {
                    m_facts[i + 1].featured = featured;
                    changed[i + 1] = true;
                }
            }
        }
    }
    // Stored only after the comparison with the previous list above; earlier, a changed list would
    // go unnoticed.
    m_featured = m_store->source().featuredApps;
    // One signal per run of changed rows.
    const int count = int(m_facts.size());
    // With rows 1, 2 and 4 changed, this emits 1 to 2, then 4 to 4.
    for (int row = 0; row < count;) {
        if (!changed[size_t(row)]) {
            ++row;
            continue;
        }
        int last = row;
        while (last + 1 < count && changed[size_t(last + 1)]) ++last;
        emit dataChanged(index(row), index(last));
        row = last + 1;
    }
}

void AppListModel::storeDestroyed()
{
    // Qt clears a QPointer before destroyed is emitted, so m_store is already null here; emptying
    // m_facts brings rowCount to 0 as well.
    beginResetModel();
    m_facts.clear();
    endResetModel();
}

} // namespace vantor

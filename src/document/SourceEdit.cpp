/*
 * Carries out reversible changes to a document's apps and versions by moving content between the
 * document and the edit. The two presence edits share the steps put and take: inserting applies
 * with one and reverts with the other, and removing does the opposite. Version edits look their
 * app up by id on each run, since its index may have changed, and do nothing when it is gone.
 */
#include "SourceEdit.h"

#include "SourceStore.h"

#include <algorithm>

namespace vantor {

// The pointer leads into the app vector, so it holds only until apps are added, removed or moved;
// an unknown id gives null.
StoreApp *findApp(Source &source, const QUuid &id)
{
    auto &apps = source.apps;
    auto it = std::find_if(apps.begin(), apps.end(), [&](const StoreApp &app) { return app.id == id; });
    return it == apps.end() ? nullptr : &*it;
}

std::unique_ptr<AppPresence> AppPresence::inserting(size_t index, StoreApp app)
{
    std::unique_ptr<AppPresence> edit(new AppPresence(true, index));
    edit->m_app = std::move(app);
    return edit;
}

std::unique_ptr<AppPresence> AppPresence::removing(size_t index)
{
    return std::unique_ptr<AppPresence>(new AppPresence(false, index));
}

void AppPresence::apply(EditedDocument &document)
{
    if (m_inserting) put(document.source);
    else take(document.source);
}

void AppPresence::revert(EditedDocument &document)
{
    if (m_inserting) take(document.source);
    else put(document.source);
}

void AppPresence::put(Source &source)
{
    auto &apps = source.apps;
    // An index past the end appends.
    apps.insert(apps.begin() + std::ptrdiff_t(std::min(m_index, apps.size())), std::move(m_app));
    m_app = StoreApp(StoreApp::Passing{});
}

void AppPresence::take(Source &source)
{
    auto &apps = source.apps;
    if (m_index >= apps.size()) return;
    m_app = std::move(apps[m_index]);
    apps.erase(apps.begin() + std::ptrdiff_t(m_index));
}

// Turns the insertion position into a final index: of four apps, from 1 to 3 gives 2, while from 2
// to 0 stays 0.
AppMove::AppMove(size_t from, size_t to, size_t count) : m_from(from)
{
    // As a table drop gives it: past the app itself counts one less.
    m_to = std::min(from < to ? to - 1 : to, count - 1);
}

// `to` counts in the list after the erase, so exchanging both indices undoes the move.
void AppMove::move(std::vector<StoreApp> &apps, size_t from, size_t to)
{
    if (from >= apps.size() || to >= apps.size()) return;
    StoreApp app = std::move(apps[from]);
    apps.erase(apps.begin() + std::ptrdiff_t(from));
    apps.insert(apps.begin() + std::ptrdiff_t(to), std::move(app));
}

void AppMove::apply(EditedDocument &document)
{
    Source &source = document.source;
    // The move comes first because the featured list is normalized against the new order of the
    // apps.
    move(source.apps, m_from, m_to);
    auto normalized = SourceStore::normalizedFeaturedApps(source.featuredApps, source.apps);
    m_featured = std::exchange(source.featuredApps, std::move(normalized));
}

void AppMove::revert(EditedDocument &document)
{
    Source &source = document.source;
    move(source.apps, m_to, m_from);
    // Puts back the list that apply set aside, since normalizing again could not recover its old
    // order.
    source.featuredApps = std::exchange(m_featured, std::nullopt);
}

std::unique_ptr<VersionsPresence> VersionsPresence::inserting(const QUuid &app, size_t at,
                                                              std::vector<AppVersion> versions)
{
    std::unique_ptr<VersionsPresence> edit(new VersionsPresence(true, app));
    edit->m_rows.reserve(versions.size());
    for (AppVersion &version : versions)
        edit->m_rows.emplace_back(at++, std::move(version));
    return edit;
}

std::unique_ptr<VersionsPresence> VersionsPresence::removing(const QUuid &app, std::vector<size_t> rows)
{
    std::unique_ptr<VersionsPresence> edit(new VersionsPresence(false, app));
    // A repeated row would make take erase the version that slid into it too, so {3, 1, 3} becomes
    // {1, 3}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    edit->m_rows.reserve(rows.size());
    for (size_t row : rows)
        edit->m_rows.emplace_back(row, AppVersion());
    return edit;
}

void VersionsPresence::apply(EditedDocument &document)
{
    if (m_inserting) put(document.source);
    else take(document.source);
}

void VersionsPresence::revert(EditedDocument &document)
{
    if (m_inserting) take(document.source);
    else put(document.source);
}

void VersionsPresence::put(Source &source)
{
    StoreApp *app = findApp(source, m_app);
    if (!app) return;
    auto &versions = app->versions;
    // In ascending order each row is where its version ends up.
    for (auto &[row, version] : m_rows)
        versions.insert(versions.begin() + std::ptrdiff_t(std::min(row, versions.size())), std::move(version));
}

void VersionsPresence::take(Source &source)
{
    StoreApp *app = findApp(source, m_app);
    if (!app) return;
    auto &versions = app->versions;
    // Going backwards keeps the smaller rows valid: taking 1 and 3 from a, b, c, d, e removes d,
    // then b; put restores b at 1, then d at 3.
    for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it) {
        if (it->first >= versions.size()) continue;
        it->second = std::move(versions[it->first]);
        versions.erase(versions.begin() + std::ptrdiff_t(it->first));
    }
}

void VersionsOrder::apply(EditedDocument &document)
{
    StoreApp *app = findApp(document.source, m_app);
    // Each row must occur exactly once in the order, since its version is moved out; only the
    // length is compared here. {2, 0, 1} turns a, b, c into c, a, b.
    if (!app || app->versions.size() != m_order.size()) return;
    std::vector<AppVersion> ordered;
    ordered.reserve(m_order.size());
    for (uint32_t from : m_order)
        ordered.push_back(std::move(app->versions[from]));
    app->versions = std::move(ordered);
}

void VersionsOrder::revert(EditedDocument &document)
{
    StoreApp *app = findApp(document.source, m_app);
    if (!app || app->versions.size() != m_order.size()) return;
    std::vector<AppVersion> restored(m_order.size());
    // The inverse of apply: with {2, 0, 1}, c at row 0 goes back to row 2, a to 0 and b to 1.
    for (size_t i = 0; i < m_order.size(); ++i)
        restored[m_order[i]] = std::move(app->versions[i]);
    app->versions = std::move(restored);
}

} // namespace vantor

/*
 * Keeps one filter per store by making it the store's direct child, and holds the text both as
 * typed and folded, so readers need not fold it again.
 */
#include "AppFilter.h"

#include "SearchText.h"
#include "SourceStore.h"

namespace vantor {

AppFilter &AppFilter::of(SourceStore &store)
{
    if (auto *found = store.findChild<AppFilter *>(QString(), Qt::FindDirectChildrenOnly))
        return *found;
    return *new AppFilter(store);
}

AppFilter::AppFilter(SourceStore &store) : QObject(&store) {}

void AppFilter::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_folded = foldedForSearch(QStringView(text).trimmed());
    emit changed();
}

} // namespace vantor

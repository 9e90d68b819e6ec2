/*
 * Answers painting code with cached icons and fetches the missing ones in the background. A URL
 * text passes from m_wanted to m_fetches in startWanted, and leaves there on success with
 * `arrived`, or on failure for a rest in m_failed. Each change of the source drops the waiting and
 * running entries that its icons no longer need.
 */
#include "IconRequests.h"

#include "ImageLoader.h"
#include "QtText.h"
#include "Source.h"
#include "SourceStore.h"

#include <QNetworkReply>
#include <QTimer>

#include <utility>

namespace vantor {

IconRequests &IconRequests::of(SourceStore &store)
{
    // The instance is found again as a direct child of the store, which the constructor made its
    // parent, so no separate registry is needed.
    if (auto *found = store.findChild<IconRequests *>(QString(), Qt::FindDirectChildrenOnly))
        return *found;
    return *new IconRequests(store);
}

IconRequests::IconRequests(SourceStore &store) : QObject(&store)
{
    // Fetches for icons that no row shows any more are of no use.
    connect(&store, &SourceStore::sourceDidChange, this, [this, &store] { keepOnlyIconsOf(store.source()); });
}

IconRequests::~IconRequests()
{
    for (const QPointer<QNetworkReply> &reply : std::as_const(m_fetches)) {
        if (reply)
            reply->abort();
    }
}

namespace {
std::chrono::milliseconds iconRetryDelay = std::chrono::minutes(1);
}

std::chrono::milliseconds IconRequests::retryDelay()
{
    return iconRetryDelay;
}

void IconRequests::setRetryDelay(std::chrono::milliseconds delay)
{
    iconRetryDelay = delay;
}

const QImage *IconRequests::icon(const QString &urlText)
{
    if (urlText.isEmpty())
        return nullptr;
    const QUrl url(urlText);
    if (const QImage *cached = ImageLoader::shared().cachedIcon(url))
        return cached;
    if (const auto failed = m_failed.constFind(urlText); failed != m_failed.constEnd()) {
        if (!failed->hasExpired())
            return nullptr;
        // The rest is over: with the entry gone, this call goes on to ask for the URL again.
        m_failed.erase(failed);
    }
    if (!ImageLoader::isLoadable(url) || m_fetches.contains(urlText) || m_wanted.contains(urlText))
        return nullptr;
    m_wanted.append(urlText);
    if (!m_startScheduled) {
        m_startScheduled = true;
        QTimer::singleShot(0, this, &IconRequests::startWanted);
    }
    return nullptr;
}

void IconRequests::startWanted()
{
    m_startScheduled = false;
    // Emptied before the loop, so a URL asked for while fetches start goes into a new list with
    // its own scheduled start.
    const QStringList wanted = std::exchange(m_wanted, {});
    for (const QString &urlText : wanted) {
        if (m_fetches.contains(urlText))
            continue;
        // Null until fetched: an icon already cached arrives at once.
        m_fetches.insert(urlText, nullptr);
        QNetworkReply *reply = ImageLoader::shared().fetchIcon(QUrl(urlText), this, [this, urlText](const QImage &image) {
            m_fetches.remove(urlText);
            if (image.isNull()) {
                // The deadline is fixed at the failure; a later setRetryDelay affects only later
                // failures.
                m_failed.insert(urlText, QDeadlineTimer(retryDelay()));
                return;
            }
            emit arrived(urlText);
        });
        // The callback may already have run inside fetchIcon and removed the entry; storing the
        // reply then would mark a finished URL as still being fetched.
        if (reply && m_fetches.contains(urlText))
            m_fetches[urlText] = reply;
    }
}

void IconRequests::keepOnly(const QSet<QString> &shownURLTexts)
{
    m_wanted.removeIf([&](const QString &urlText) { return !shownURLTexts.contains(urlText); });
    for (auto it = m_fetches.begin(); it != m_fetches.end();) {
        if (shownURLTexts.contains(it.key())) {
            ++it;
            continue;
        }
        if (it.value())
            it.value()->abort();
        it = m_fetches.erase(it);
    }
}

void IconRequests::keepOnlyIconsOf(const Source &source)
{
    if (m_wanted.isEmpty() && m_fetches.isEmpty())
        return;
    QSet<QString> shown{toQString(source.iconURL)};
    for (const StoreApp &app : source.apps)
        shown.insert(toQString(app.iconURL));
    keepOnly(shown);
}

} // namespace vantor

/*
 * Looks icons up in the shared cache and starts a fetch for those not there yet. Running fetches
 * and failed URLs are both keyed by the exact URL text, and icon() consults them so that repeated
 * paints do not start the same fetch again.
 */
#include "IconRequests.h"

#include "ImageLoader.h"

#include <QNetworkReply>

namespace vantor {

IconRequests::IconRequests(std::function<void(const QString &)> arrived, QObject *parent)
    : QObject(parent), m_arrived(std::move(arrived))
{
}

IconRequests::~IconRequests()
{
    for (const QPointer<QNetworkReply> &reply : std::as_const(m_fetches)) {
        if (reply)
            reply->abort();
    }
}

const QImage *IconRequests::icon(const QString &urlText)
{
    if (urlText.isEmpty())
        return nullptr;
    const QUrl url(urlText);
    if (const QImage *cached = ImageLoader::shared().cachedIcon(url))
        return cached;
    // A failed URL stays in m_failed for the life of this object.
    if (!ImageLoader::isLoadable(url) || m_failed.contains(urlText) || m_fetches.contains(urlText))
        return nullptr;
    QNetworkReply *reply = ImageLoader::shared().fetchIcon(url, this, [this, urlText](const QImage &image) {
        m_fetches.remove(urlText);
        if (image.isNull()) {
            m_failed.insert(urlText);
            return;
        }
        if (m_arrived)
            m_arrived(urlText);
    });
    if (reply)
        m_fetches.insert(urlText, reply);
    // Looks again in case the icon entered the cache during the call above.
    return ImageLoader::shared().cachedIcon(url);
}

void IconRequests::keepOnly(const QSet<QString> &shownURLTexts)
{
    for (auto it = m_fetches.begin(); it != m_fetches.end();) {
        if (shownURLTexts.contains(it.key())) {
            ++it;
            continue;
        }
        // The QPointer is null once the reply has been deleted.
        if (it.value())
            it.value()->abort();
        it = m_fetches.erase(it);
    }
}

} // namespace vantor

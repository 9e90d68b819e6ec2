#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <chrono>


class QImage;
class QNetworkReply;

namespace vantor {

struct Source;
class SourceStore;

// The icons a list of rows shows, through the shared icon cache: each URL is
// fetched once while the rows ask for it (the fetches start once the paint
// that asked is over: a first request sets up the network, which a paint
// should not wait for), a failed one is tried again only when it is asked
// for once the retry delay has passed (a minute), and `arrived` names the URL whose icon has just come in, so that the rows
// showing it can be repainted.
class IconRequests : public QObject {
    Q_OBJECT

public:
    // The one set of requests of the views that show a store's apps, made
    // on first use and owned by the store.
    static IconRequests &of(SourceStore &store);
    ~IconRequests() override;

    // The icon for this URL text when it has been fetched; otherwise starts
    // fetching it and gives nothing for now.
    const QImage *icon(const QString &urlText);
    // Abandons the fetches of icons that no row shows any more.
    void keepOnly(const QSet<QString> &shownURLTexts);
    // keepOnly for the icons of the source and its apps; nothing to do (and
    // no pass over the apps) while no fetch is wanted or under way.
    void keepOnlyIconsOf(const Source &source);

    // How long a failed URL is left alone before it may be fetched again.
    static std::chrono::milliseconds retryDelay();
    static void setRetryDelay(std::chrono::milliseconds delay);

signals:
    void arrived(const QString &urlText);

private:
    explicit IconRequests(SourceStore &store);
    void startWanted();

    QStringList m_wanted; // asked for, not yet fetching
    bool m_startScheduled = false;
    QHash<QString, QPointer<QNetworkReply>> m_fetches;
    QHash<QString, QDeadlineTimer> m_failed; // until when each failed URL rests
};

} // namespace vantor

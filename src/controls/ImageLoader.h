#pragma once

#include <QCache>
#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <functional>

class QNetworkReply;

namespace vantor {

// The process's one loader of remote and local images (web and file URLs) on
// one QNetworkAccessManager, with the icon cache that every icon view shares.
// Main thread only: replies finish there, so the cache needs no lock.
class ImageLoader : public QObject {
    Q_OBJECT

public:
    static ImageLoader &shared();

    // Fetches `url` and hands the image to `done` on the main thread, or a
    // null image when there was no data or the data is not an image; the
    // status and transport errors are not looked at. Local files must be
    // regular files, and a body past maxImageBytes counts as no data, as does
    // a server that falls silent for `silence` or takes longer than `deadline`
    // in all.
    // Nothing is called once `context` is gone or the returned reply was
    // aborted; the reply is null when the answer is known at once.
    using Completion = std::function<void(const QImage &)>;
    QNetworkReply *fetch(const QUrl &url, QObject *context, Completion done);

    // Like fetch, but through the icon cache: a cached icon is handed over at
    // once (returning nullptr), a fetched one is scaled down to `iconSide` and
    // cached under its URL.
    QNetworkReply *fetchIcon(const QUrl &url, QObject *context, Completion done);
    const QImage *cachedIcon(const QUrl &url) const { return m_icons.object(url); }
    static constexpr int iconSide = 256;
    static constexpr qint64 maxImageBytes = qint64(32) << 20;

    // How long a server may keep quiet and how long a whole fetch may take;
    // fetches started afterwards keep to them.
    void setLimits(std::chrono::milliseconds silence, std::chrono::milliseconds deadline)
    {
        m_silence = silence;
        m_deadline = deadline;
    }
    static constexpr std::chrono::milliseconds defaultSilence{20000};
    static constexpr std::chrono::milliseconds defaultDeadline{60000};

    // Web (with a host) and file (with a path) URLs only.
    static bool isLoadable(const QUrl &url);

    // How many fetches were started; lets tests see what hit the cache.
    int fetchCount() const { return m_fetchCount; }
    void clearIcons() { m_icons.clear(); }

private:
    ImageLoader();

    QNetworkAccessManager m_network;
    QCache<QUrl, QImage> m_icons;
    int m_fetchCount = 0;
    std::chrono::milliseconds m_silence = defaultSilence;
    std::chrono::milliseconds m_deadline = defaultDeadline;
};

} // namespace vantor

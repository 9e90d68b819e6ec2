#include "ImageLoader.h"

#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace vantor {

namespace {
// Cost is in bytes; at 256 × 256 pixels an icon costs 256 KB.
constexpr qsizetype iconCacheBytes = qsizetype(96) << 20;
// Set on a reply given up for its size or its time: it counts as no data.
constexpr const char *tooLargeProperty = "vantorGivenUp";
} // namespace

ImageLoader &ImageLoader::shared()
{
    static ImageLoader *loader = new ImageLoader; // lives as long as the process
    return *loader;
}

ImageLoader::ImageLoader() : m_icons(iconCacheBytes) {}

bool ImageLoader::isLoadable(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("file"))
        return !url.path().isEmpty();
    return false;
}

QNetworkReply *ImageLoader::fetch(const QUrl &url, QObject *context, Completion done)
{
    ++m_fetchCount;
    // The URLs come from the document: a device or a pipe named there would
    // never end, so only regular files are read.
    if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isFile()) {
        QTimer::singleShot(0, context, [done = std::move(done)] { done(QImage()); });
        return nullptr;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_network.get(request);
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    // A server that never answers, or keeps the answer coming a byte at a
    // time, would hold one of the few connections to its host for good: it
    // is given up after a silence or, at the latest, after the deadline.
    const auto giveUp = [reply] {
        if (reply->isRunning()) {
            reply->setProperty(tooLargeProperty, true);
            reply->abort();
        }
    };
    auto *silence = new QTimer(reply);
    silence->setSingleShot(true);
    silence->setInterval(m_silence);
    connect(silence, &QTimer::timeout, reply, giveUp);
    connect(reply, &QNetworkReply::downloadProgress, silence, qOverload<>(&QTimer::start));
    connect(reply, &QNetworkReply::metaDataChanged, silence, qOverload<>(&QTimer::start));
    silence->start();
    QTimer::singleShot(m_deadline, reply, giveUp);
    // A transfer whose owner is gone is of no use to anyone.
    connect(context, &QObject::destroyed, reply, &QNetworkReply::abort);
    // Nor is one larger than any picture a form shows; it is cut off and
    // counts as no data.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > maxImageBytes || total > maxImageBytes) {
            reply->setProperty(tooLargeProperty, true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, context, [reply, done = std::move(done)] {
        if (reply->property(tooLargeProperty).toBool())
            done(QImage());
        else if (reply->error() != QNetworkReply::OperationCanceledError)
            done(QImage::fromData(reply->readAll()));
    });
    return reply;
}

QNetworkReply *ImageLoader::fetchIcon(const QUrl &url, QObject *context, Completion done)
{
    if (const QImage *cached = m_icons.object(url)) {
        done(*cached);
        return nullptr;
    }
    return fetch(url, context, [this, url, done = std::move(done)](const QImage &image) {
        if (image.isNull()) {
            done(image);
            return;
        }
        QImage icon = image.width() > iconSide || image.height() > iconSide
                          ? image.scaled(iconSide, iconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                          : image;
        m_icons.insert(url, new QImage(icon), icon.sizeInBytes());
        done(icon);
    });
}

} // namespace vantor

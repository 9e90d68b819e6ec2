#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>

class QImage;
class QNetworkReply;

namespace vantor {

// The icons a list of rows shows, through the shared icon cache: each URL is
// fetched once while the rows ask for it (the fetches start once the paint
// that asked is over: a first request sets up the network, which a paint
// should not wait for), a failed one is not tried again,
// and `arrived` names the URL whose icon has just come in, so that the rows
// showing it can be repainted.
class IconRequests : public QObject {
    Q_OBJECT

public:
    IconRequests(std::function<void(const QString &urlText)> arrived, QObject *parent);
    ~IconRequests() override;

    // The icon for this URL text when it has been fetched; otherwise starts
    // fetching it and gives nothing for now.
    const QImage *icon(const QString &urlText);
    // Abandons the fetches of icons that no row shows any more.
    void keepOnly(const QSet<QString> &shownURLTexts);

private:
    void startWanted();

    std::function<void(const QString &)> m_arrived;
    QStringList m_wanted; // asked for, not yet fetching
    bool m_startScheduled = false;
    QHash<QString, QPointer<QNetworkReply>> m_fetches;
    QSet<QString> m_failed;
};

} // namespace vantor

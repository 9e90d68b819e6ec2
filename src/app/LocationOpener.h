#pragma once

#include "DownloadBar.h"
#include "HostedSourceFetcher.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QMainWindow;
class QWidget;

namespace vantor {

class SourceStore;

// Opening a source by its web address ("Open Location…"). One opener is one
// download: what arrives opens in a new store, which goes to `opened`; a
// failure shows the open-failure alert with the address and the reason, and
// offers the repairs where they help, made to the bytes already downloaded.
// A download that takes more than a moment shows a bar with "Cancel" in the
// window it was started from, and ends with that window.
class LocationOpener : public QObject {
    Q_OBJECT

public:
    using Opened = std::function<void(std::unique_ptr<SourceStore>)>;

    // Asks for the address; nothing when the user cancelled, or when what
    // was typed is not an http or https address, which has been said.
    static std::optional<QUrl> askForAddress(QWidget *parent);

    static LocationOpener *start(const QUrl &address, QMainWindow *window, Opened opened,
                                 const HostedSourceFetcher::Limits &limits = {});

    // How long a download runs before its bar shows.
    static constexpr int barDelayMs = 500;

    const QUrl &address() const { return m_address; }
    // Null until it shows.
    DownloadBar *bar() const { return m_bar; }
    void cancel();

signals:
    // Once, when the download has ended and whatever followed is done.
    void finished();

private:
    LocationOpener(const QUrl &address, QMainWindow *window, Opened opened);
    void showBar();
    void removeBar();
    void arrived(Result<std::string, HostedSourceError> outcome);

    QUrl m_address;
    QPointer<QMainWindow> m_window;
    Opened m_opened;
    QPointer<HostedSourceFetcher> m_fetcher;
    QPointer<DownloadBar> m_bar;
    QTimer m_barDelay;
    qint64 m_received = 0;
    qint64 m_expected = -1;
};

} // namespace vantor

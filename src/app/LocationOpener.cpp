/*
 * Carries one download from a typed address to an opened store. start() creates an opener and
 * gives the fetcher two callbacks: one keeps the progress numbers, the other passes the outcome to
 * arrived(). A single-shot timer shows the bar only if the fetch is still running when it fires.
 * arrived() first removes the bar, then reports the failure or opens the bytes, and emits
 * finished() last.
 */
#include "LocationOpener.h"

#include "DownloadBar.h"
#include "PlainText.h"
#include "Prompter.h"
#include "SourceOpener.h"
#include "SourceStore.h"
#include "WebRedirect.h"

#include <QMainWindow>
#include <QStatusBar>

namespace vantor {

std::optional<QUrl> LocationOpener::askForAddress(QWidget *parent)
{
    TextRequest request;
    request.title = tr("Open Location");
    request.label = tr("&Address of the source:");
    request.placeholder = QStringLiteral("https://example.com/source.json");
    request.acceptText = tr("Open");
    const std::optional<QString> text = Prompter::current().askForText(parent, request);
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    // Strict parsing leaves an address with illegal characters invalid, where Qt's default mode
    // would quietly correct it.
    const QUrl address(text->trimmed(), QUrl::StrictMode);
    if (!isWebAddress(address)) {
        Prompter::current().presentError(
            parent, tr("“%1” is not a web address. Vantor opens sources from http and https addresses only.")
                        .arg(text->trimmed()));
        return std::nullopt;
    }
    return address;
}

LocationOpener *LocationOpener::start(const QUrl &address, QMainWindow *window, Opened opened,
                                      const HostedSourceFetcher::Limits &limits)
{
    // The opener deletes itself once arrived() has run, so the pointer returned here must not be
    // kept past finished().
    auto *opener = new LocationOpener(address, window, std::move(opened));
    opener->m_fetcher = HostedSourceFetcher::fetch(
        address, opener,
        [opener](Result<std::string, HostedSourceError> outcome) { opener->arrived(std::move(outcome)); }, limits);
    connect(opener->m_fetcher, &HostedSourceFetcher::progressed, opener, [opener](qint64 received, qint64 expected) {
        // Stored even while there is no bar, so that showBar() can start it at the current
        // progress instead of at zero.
        opener->m_received = received;
        opener->m_expected = expected;
        if (opener->m_bar)
            opener->m_bar->setProgress(received, expected);
    });
    return opener;
}

LocationOpener::LocationOpener(const QUrl &address, QMainWindow *window, Opened opened)
    : QObject(window), m_address(address), m_window(window), m_opened(std::move(opened))
{
    m_barDelay.setSingleShot(true);
    connect(&m_barDelay, &QTimer::timeout, this, &LocationOpener::showBar);
    m_barDelay.start(barDelayMs);
}

void LocationOpener::cancel()
{
    if (m_fetcher)
        m_fetcher->cancel();
}

void LocationOpener::showBar()
{
    if (!m_window || !m_fetcher)
        return;
    m_bar = new DownloadBar(SourceStore::addressName(m_address));
    m_bar->setToolTip(plainToolTip(m_address.toDisplayString()));
    m_bar->setProgress(m_received, m_expected);
    connect(m_bar, &DownloadBar::cancelRequested, this, &LocationOpener::cancel);
    // QMainWindow creates a status bar on this call if it has none; removeBar() takes it away
    // again.
    QStatusBar *status = m_window->statusBar();
    status->setSizeGripEnabled(false);
    status->addWidget(m_bar, 1);
    m_bar->show();
    status->show();
}

void LocationOpener::removeBar()
{
    m_barDelay.stop();
    if (!m_bar)
        return;
    // Its Cancel may be what ended the download, and is still emitting its
    // click: the bar goes later, out of the window now.
    m_bar->hide();
    // Without a parent the bar is also invisible to the search below, which would otherwise find
    // it and keep the status bar.
    m_bar->setParent(nullptr);
    m_bar->deleteLater();
    m_bar = nullptr;
    // The window had no status bar before; it has none once its last
    // download is over.
    if (m_window) {
        // Searched for rather than asked for, since statusBar() would create one. Downloads in the
        // same window share it, so it stays while another bar is in it.
        auto *status = m_window->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly);
        if (status && !status->findChild<DownloadBar *>())
            m_window->setStatusBar(nullptr);
    }
}

void LocationOpener::arrived(Result<std::string, HostedSourceError> outcome)
{
    removeBar();
    // What follows may show alerts, during which the window may close: the
    // opener no longer goes with it.
    setParent(nullptr);
    // Qt holds a deferred delete back while event loops nested below this call run, so the opener
    // outlives the dialogs that follow.
    deleteLater();
    QWidget *dialogParent = m_window;
    if (!outcome) {
        if (outcome.error().kind() != HostedSourceError::Kind::Cancelled) {
            const SourceLoadError error(
                SourceLoadError::Kind::UnreadableFile,
                tr("The source at \"%1\" could not be downloaded: %2")
                    .arg(m_address.toDisplayString(), QString::fromStdString(outcome.error().message()))
                    .toStdString());
            Prompter::current().ask(dialogParent, SourceOpener::failureAlert(error, SourceOpener::Origin::Download));
        }
        emit finished();
        return;
    }
    auto store = std::make_unique<SourceStore>();
    // If opening fails, the new store is simply destroyed on return and the callback is not
    // called.
    if (SourceOpener::openDownloaded(*store, m_address, *outcome, dialogParent) && m_opened)
        m_opened(std::move(store));
    emit finished();
}

} // namespace vantor

/*
 * Owns the open document windows and the welcome window, and decides which of them is on screen
 * from launch to exit. Documents from files, addresses, recovery or a new start all end in
 * present(), which lists the window and hides the welcome window; windowClosed() takes it off the
 * list and brings the welcome window back after the last one. Closing everything goes through
 * askAboutUnsavedDocuments(), and m_quitting keeps the welcome window from returning during exit.
 * Recovery runs before the files named at launch are opened.
 */
#include "AppDelegate.h"

#include "AboutDialog.h"
#include "AppMenus.h"
#include "BusyCursor.h"
#include "DocumentRecovery.h"
#include "DocumentWindow.h"
#include "FileReadAhead.h"
#include "LocationOpener.h"
#include "PlainText.h"
#include "Preferences.h"
#include "Prompter.h"
#include "RecentSources.h"
#include "RecoveryFiles.h"
#include "SourceOpener.h"
#include "SourceStore.h"
#include "WelcomeWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QSessionManager>
#include <QTimer>

#include <algorithm>

namespace vantor {

AppDelegate::AppDelegate()
{
    // Held as a replaceable callable, so the exit step can be exchanged without touching quit().
    exitApplication = [] { QCoreApplication::quit(); };
    // A direct connection runs the handler inside the signal, while the session manager passed by
    // reference can still be asked and answered.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &AppDelegate::commitData, Qt::DirectConnection);
}

AppDelegate::~AppDelegate()
{
    // The list is emptied before the windows are deleted, so a closed signal during teardown finds
    // no entry in windowClosed() and cannot delete a window a second time.
    const auto windows = m_documentWindows;
    m_documentWindows.clear();
    for (DocumentWindow *window : windows)
        delete window;
    // Windows torn down with unsaved changes have handed them over.
    RecoveryFiles::instance().waitForWrites();
}

void AppDelegate::launch(const QStringList &files)
{
    launch(files, nullptr);
}

// With no files the welcome window comes first, and recovered documents may then hide it. The last
// check covers files that all failed to open: no document and no visible welcome window would
// leave nothing on screen.
void AppDelegate::launch(const QStringList &files, std::unique_ptr<FileReadAhead> readAhead)
{
    if (files.isEmpty())
        showWelcome();
    offerRecovery();
    m_readAhead = std::move(readAhead);
    openFiles(files);
    if (m_documentWindows.empty() && !(m_welcome && m_welcome->isVisible()))
        showWelcome();
}

namespace {

QString recoveredName(const RecoveryHeader &header)
{
    // The file path wins over the address: a header with "/work/shop.json" is listed as
    // "shop.json" even if an address is also set.
    if (!header.path.isEmpty())
        return QFileInfo(header.path).fileName();
    if (!header.address.isEmpty())
        return SourceStore::addressName(QUrl(header.address));
    return QCoreApplication::translate("vantor::DocumentWindow", "Untitled");
}

} // namespace

// Turns files left by an earlier run into open windows, after one question for all of them. The
// claim is held until the function returns, so it covers both alerts and each adopt, discard or
// keepAside. A file that cannot be read or decoded does not stop the others; it is set aside and
// reported in a second alert.
void AppDelegate::offerRecovery()
{
    RecoveryFiles &files = RecoveryFiles::instance();
    const std::unique_ptr<RecoveryClaim> claim = files.claimOrphans();
    // A copy, because files that fail further down are appended to those the claim already found
    // unreadable.
    std::vector<UnreadableRecovery> unreadable = claim->unreadable();
    // The question comes over the welcome window, also when files named at
    // the start would otherwise open without it.
    if ((!claim->found().empty() || !unreadable.empty()) && !m_welcome)
        showWelcome();
    QWidget *parent = m_welcome.get();
    if (!claim->found().empty()) {
        QStringList lines;
        for (const FoundRecovery &found : claim->found()) {
            lines << tr("%1 — last changed %2")
                         .arg(recoveredName(found.header),
                              QLocale().toString(found.header.changed.toLocalTime(), QLocale::ShortFormat));
        }
        Alert alert;
        alert.style = Alert::Style::Warning;
        alert.text = tr("Vantor did not close normally. Recover the unsaved changes?");
        alert.informativeText = lines.join(QLatin1Char('\n'));
        alert.buttons = {tr("Recover"), tr("Discard")};
        // Escape loses nothing.
        alert.escapeButton = 0;
        alert.windowModal = true;
        const AlertAnswer answer = Prompter::current().ask(parent, alert);
        for (const FoundRecovery &found : claim->found()) {
            // Answers are positions in alert.buttons: 0 recovers, 1 discards, and anything else
            // ends the loop at the first file.
            if (answer.button == 1) {
                claim->discard(found);
                continue;
            }
            // Dismissed some other way: the files are offered again next time.
            if (answer.button != 0)
                break;
            auto read = RecoveryFiles::read(found.file);
            auto store = std::make_unique<SourceStore>();
            QString problem;
            if (!read) {
                problem = read.error().message();
            } else {
                // Both stay empty for a document that was never saved or fetched, which then comes
                // back untitled.
                std::optional<QUrl> url, address;
                if (!read->header.path.isEmpty())
                    url = QUrl::fromLocalFile(read->header.path);
                else if (!read->header.address.isEmpty())
                    address = QUrl(read->header.address);
                // The kept text goes in together with the hash of the file on disk as recorded in
                // the header, not one taken now.
                auto recovered = store->recover(read->text, url, address, read->header.mode, read->header.diskHash);
                if (!recovered)
                    problem = QString::fromStdString(recovered.error().message());
            }
            if (!problem.isEmpty()) {
                // keepAside() runs before the entry is stored, and its result is the new name
                // shown to the user; if it is empty, the alert names the original file.
                unreadable.push_back({found.file, claim->keepAside(found), problem});
                continue;
            }
            // An empty result means the old file could not be taken over under this run. The
            // window is opened either way, and the old file is then replaced by a newly written
            // one.
            const QString adopted = claim->adopt(found, files);
            DocumentWindow *window = openWindow(std::move(store), false);
            window->recovery()->takeOver(adopted, read->header.changed);
            if (adopted.isEmpty()) {
                // Kept anew before the old file goes; the two are done in order.
                window->recovery()->writeNow();
                files.remove(found.file);
            }
        }
    }
    if (unreadable.empty())
        return;
    QStringList lines;
    for (const UnreadableRecovery &file : unreadable)
        lines << tr("“%1”: %2").arg(QDir::toNativeSeparators(file.keptAs.isEmpty() ? file.file : file.keptAs), file.reason);
    Alert alert;
    alert.style = Alert::Style::Warning;
    alert.text = tr("Some unsaved changes kept for recovery could not be read.");
    alert.informativeText = tr("The files were kept as they are:") + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
    alert.windowModal = true;
    Prompter::current().ask(parent, alert);
}

void AppDelegate::presentError(QWidget *parent, const QString &message)
{
    Prompter::current().presentError(parent, message);
}

void AppDelegate::openFiles(const QStringList &paths)
{
    for (const QString &path : paths)
        openFile(path);
}

namespace {

// What was read ahead goes into `store`; without it the file is read again,
// and a failure is shown by the opener, one alert per file, in the user's
// language.
bool takeOrOpen(SourceStore &store, std::optional<SourceStore::FileRead> read, const QUrl &fileURL)
{
    // A successful early read is moved into the store, so the file is not read twice.
    if (read) {
        store.adoptFile(std::move(*read));
        return true;
    }
    return SourceOpener::open(store, fileURL, nullptr);
}

} // namespace

// Takes one of three routes. A finished read-ahead is used at once; an unfinished one either gets
// a window shown immediately, from openingWindowSize bytes up, or a hidden window built during the
// wait. Without read-ahead the file is opened directly. Returns null when opening fails.
DocumentWindow *AppDelegate::openFile(const QString &path)
{
    const QFileInfo file(path);
    const QUrl fileURL = QUrl::fromLocalFile(file.absoluteFilePath());
    std::optional<SourceStore::FileRead> read;
    std::unique_ptr<DocumentWindow> early;
    if (m_readAhead && m_readAhead->has(fileURL)) {
        if (!m_readAhead->isDone(fileURL)) {
            if (file.size() >= openingWindowSize)
                return openWhileReading(fileURL);
            // Built while the file is still being read; it takes the file
            // once it is, as a window takes a file read again.
            early = std::make_unique<DocumentWindow>(std::make_unique<SourceStore>());
        }
        // The busy cursor lasts just for this block, so it is gone before any error alert from
        // takeOrOpen().
        BusyCursor busy;
        read = m_readAhead->take(fileURL);
    }
    if (early) {
        // On failure the unique_ptr deletes the early window, which was never shown or listed.
        if (!takeOrOpen(early->store(), std::move(read), fileURL))
            return nullptr;
        // From here the window list is responsible for the window, so the unique_ptr must let go
        // before present().
        DocumentWindow *controller = early.release();
        present(controller);
        return controller;
    }
    auto store = std::make_unique<SourceStore>();
    if (!takeOrOpen(*store, std::move(read), fileURL))
        return nullptr;
    return openWindow(std::move(store), false);
}

// Shows an empty window under the file's name and fills it when the read finishes. The window is
// already listed and can be closed in the meantime, so the callback has to check that it is still
// wanted.
DocumentWindow *AppDelegate::openWhileReading(const QUrl &fileURL)
{
    auto *controller = new DocumentWindow(std::make_unique<SourceStore>());
    controller->beginOpening(QFileInfo(fileURL.toLocalFile()).fileName());
    present(controller);
    QPointer<DocumentWindow> window = controller;
    m_readAhead->whenDone(fileURL, [this, window, fileURL] {
        // Taken before the check, so the result is dropped from the read-ahead even when the
        // window is gone. The pointer alone is not enough: windowClosed() unlists a window at once
        // but deletes it later, so a closed one can still be non-null here.
        std::optional<SourceStore::FileRead> read = m_readAhead->take(fileURL);
        // Closed meanwhile: what was read goes with it.
        if (!window || std::find(m_documentWindows.begin(), m_documentWindows.end(), window.data())
                           == m_documentWindows.end())
            return;
        // A file that failed goes with its window, after the usual alert.
        if (!takeOrOpen(window->store(), std::move(read), fileURL)) {
            // Nothing was loaded that could be saved, so the user gets no question about changes.
            window->closeWithoutAsking();
            return;
        }
        window->endOpening();
    });
    return controller;
}

DocumentWindow *AppDelegate::newDocument()
{
    return openWindow(std::make_unique<SourceStore>(), true);
}

void AppDelegate::openDocument()
{
    FileRequest request;
    request.title = tr("Open Source File");
    request.nameFilter = tr("JSON (*.json)");
    // Beside the document being worked on, else where a panel last chose.
    auto *active = qobject_cast<DocumentWindow *>(QApplication::activeWindow());
    // The cast gives null when the welcome window or nothing is active, and the remembered folder
    // is used instead.
    request.directory = active ? active->panelFolder() : Preferences::lastFolder();
    const std::optional<QString> path = Prompter::current().chooseFileToOpen(nullptr, request);
    if (!path || path->isEmpty())
        return;
    // Remembered before opening, so the next panel starts in this folder even if the file fails to
    // open.
    Preferences::setLastFolder(QFileInfo(*path).absolutePath());
    openFile(*path);
}

void AppDelegate::openLocation(QMainWindow *window)
{
    if (const std::optional<QUrl> address = LocationOpener::askForAddress(window))
        openAddress(*address, window);
}

LocationOpener *AppDelegate::openAddress(const QUrl &address, QMainWindow *window,
                                         const HostedSourceFetcher::Limits &limits)
{
    // The store may arrive after this object is gone; the guarded pointer then turns the callback
    // into a no-op and the store is freed.
    QPointer<AppDelegate> self = this;
    return LocationOpener::start(
        address, window,
        [self](std::unique_ptr<SourceStore> store) {
            if (self)
                self->openWindow(std::move(store), false);
        },
        limits);
}

DocumentWindow *AppDelegate::openWindow(std::unique_ptr<SourceStore> store, bool isNew)
{
    auto *controller = new DocumentWindow(std::move(store));
    present(controller);
    // Offered after present(), so the guided setup appears over a visible window.
    if (isNew)
        controller->offerGuidedSetup();
    return controller;
}

// Every document window passes through here once. The closed signal is connected and the window
// listed before it is shown, so a close straight afterwards is already handled.
void AppDelegate::present(DocumentWindow *controller)
{
    installMenuBar(controller);
    connect(controller, &DocumentWindow::closed, this, [this, controller] { windowClosed(controller); });
    m_documentWindows.push_back(controller);
    if (m_welcome)
        m_welcome->hide();
    controller->show();
    controller->raise();
    controller->activateWindow();
}

void AppDelegate::windowClosed(DocumentWindow *controller)
{
    auto found = std::find(m_documentWindows.begin(), m_documentWindows.end(), controller);
    // A second closed signal from the same window ends here, before another deletion is scheduled.
    if (found == m_documentWindows.end())
        return;
    m_documentWindows.erase(found);
    // The window is still emitting its signal, so deleting it directly would destroy the object
    // whose code is running.
    controller->deleteLater();
    // The check waits for the event loop: if one window closes and another opens in the same step,
    // the list is no longer empty and the welcome window stays hidden.
    QTimer::singleShot(0, this, [this] {
        if (m_documentWindows.empty() && !m_quitting)
            showWelcome();
    });
}

void AppDelegate::showWelcome()
{
    // Built on first use and then reused, so its signals are connected once and one click does not
    // open a document twice.
    if (!m_welcome) {
        m_welcome = std::make_unique<WelcomeWindow>();
        installMenuBar(m_welcome.get());
        connect(m_welcome.get(), &WelcomeWindow::createNewRequested, this, &AppDelegate::newDocument);
        connect(m_welcome.get(), &WelcomeWindow::openExistingRequested, this, &AppDelegate::openDocument);
        connect(m_welcome.get(), &WelcomeWindow::openRecentRequested, this,
                [this](const QUrl &url) { openFile(url.toLocalFile()); });
        // Without a dock icon to bring it back, a closed welcome window with
        // no document open would leave an invisible program behind.
        connect(m_welcome.get(), &WelcomeWindow::closedByUser, this, [this] {
            if (m_documentWindows.empty() && !m_quitting) {
                // Set before exiting, so a quit() arriving during shutdown returns true without
                // asking again.
                m_quitting = true;
                exitApplication();
            }
        });
    }
    m_welcome->showWindow();
}

void AppDelegate::showAboutPanel()
{
    AboutDialog about(QApplication::activeWindow());
    about.exec();
}

bool AppDelegate::askAboutUnsavedDocuments()
{
    // Works on a copy, since the list may change while a question is open.
    const auto windows = m_documentWindows;
    for (DocumentWindow *window : windows) {
        if (!window->confirmClose()) {
            // Windows answered "Don't Save" before stay open with their
            // changes: those are kept again.
            for (DocumentWindow *open : m_documentWindows) {
                // With windows A, B and C, "Don't Save" in A and Cancel in B leave A dirty without
                // a recovery file, so A is written again; C is never asked. Windows that still
                // have a file are left alone.
                if (open->store().isDirty() && open->recovery()->file().isEmpty())
                    open->recovery()->writeNow();
            }
            return false;
        }
    }
    return true;
}

// Asks all windows before closing any, so a single Cancel leaves every document open. Returns
// false just in that case.
bool AppDelegate::quit()
{
    if (m_quitting)
        return true;
    if (!askAboutUnsavedDocuments())
        return false;
    m_quitting = true;
    // Closing removes entries from m_documentWindows through windowClosed(), which would
    // invalidate a loop over the list itself.
    const auto windows = m_documentWindows;
    for (DocumentWindow *window : windows)
        window->closeWithoutAsking();
    if (m_welcome)
        m_welcome->hide();
    exitApplication();
    return true;
}

void AppDelegate::commitData(QSessionManager &manager)
{
    // The desktop session is ending: the same questions as Quit, when the
    // session lets us ask; else the unsaved changes are kept for recovery,
    // since the program may be ended at any moment now.
    if (!manager.allowsInteraction()) {
        keepAllForRecovery();
        return;
    }
    const bool proceed = askAboutUnsavedDocuments();
    // Interaction is given back once the questions are over, whatever the answer; a refusal then
    // cancels the logout.
    manager.release();
    if (!proceed)
        manager.cancel();
}

void AppDelegate::keepAllForRecovery()
{
    for (DocumentWindow *window : m_documentWindows) {
        // Edits still in progress are committed first, so that the recovery file includes them.
        window->commitEditing();
        window->recovery()->writeNow();
    }
    // Returning earlier could let the session end the program with writes unfinished.
    RecoveryFiles::instance().waitForWrites();
}

void AppDelegate::installMenuBar(QMainWindow *window)
{
    buildMenuBar(window, *this);
}

void AppDelegate::rebuildRecentMenu(QMenu *menu)
{
    // Rebuilt from scratch each time; clearing also deletes the old actions the menu owns, along
    // with their connections.
    menu->clear();
    const QList<QUrl> recents = RecentSources::list();
    if (recents.isEmpty()) {
        menu->addAction(tr("No Recent Sources"))->setEnabled(false);
        return;
    }
    // Created on the first call rather than at program start, when no application object exists
    // yet, and shared by later rebuilds.
    static QFileIconProvider icons;
    for (const QUrl &url : recents) {
        const QFileInfo file(url.toLocalFile());
        // "&" would mark a mnemonic; the name is shown as it stands.
        QAction *item = menu->addAction(file.completeBaseName().replace(QLatin1Char('&'), QLatin1String("&&")));
        // The label drops folder and last suffix, so "a/shop.json" and "b/shop.json" both read
        // "shop"; the full path tells them apart.
        item->setToolTip(plainToolTip(file.absoluteFilePath()));
        item->setData(url);
        item->setIcon(icons.icon(file));
        // The address is captured by value because the list it comes from ends with this function,
        // long before a click.
        connect(item, &QAction::triggered, this, [this, url] {
            if (url.isLocalFile())
                openFile(url.toLocalFile());
        });
    }
}

} // namespace vantor

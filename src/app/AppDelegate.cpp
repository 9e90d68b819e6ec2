#include "AppDelegate.h"

#include "AboutDialog.h"
#include "AppMenus.h"
#include "DocumentWindow.h"
#include "LocationOpener.h"
#include "PlainText.h"
#include "Preferences.h"
#include "Prompter.h"
#include "RecentSources.h"
#include "SourceOpener.h"
#include "SourceStore.h"
#include "WelcomeWindow.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QSessionManager>
#include <QTimer>

#include <algorithm>

namespace vantor {

AppDelegate::AppDelegate()
{
    exitApplication = [] { QCoreApplication::quit(); };
    connect(qApp, &QGuiApplication::commitDataRequest, this, &AppDelegate::commitData, Qt::DirectConnection);
}

AppDelegate::~AppDelegate()
{
    const auto windows = m_documentWindows;
    m_documentWindows.clear();
    for (DocumentWindow *window : windows)
        delete window;
}

void AppDelegate::launch(const QStringList &files)
{
    showWelcome();
    openFiles(files);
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

DocumentWindow *AppDelegate::openFile(const QString &path)
{
    // Every failure to open a file is shown by the opener, one alert per file.
    auto store = std::make_unique<SourceStore>();
    if (!SourceOpener::open(*store, QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()), nullptr))
        return nullptr;
    return openWindow(std::move(store), false);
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
    request.directory = active ? active->panelFolder() : Preferences::lastFolder();
    const std::optional<QString> path = Prompter::current().chooseFileToOpen(nullptr, request);
    if (!path || path->isEmpty())
        return;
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
    installMenuBar(controller);
    connect(controller, &DocumentWindow::closed, this, [this, controller] { windowClosed(controller); });
    m_documentWindows.push_back(controller);
    if (m_welcome)
        m_welcome->hide();
    controller->show();
    controller->raise();
    controller->activateWindow();
    if (isNew)
        controller->offerGuidedSetup();
    return controller;
}

void AppDelegate::windowClosed(DocumentWindow *controller)
{
    auto found = std::find(m_documentWindows.begin(), m_documentWindows.end(), controller);
    if (found == m_documentWindows.end())
        return;
    m_documentWindows.erase(found);
    controller->deleteLater();
    QTimer::singleShot(0, this, [this] {
        if (m_documentWindows.empty() && !m_quitting)
            showWelcome();
    });
}

void AppDelegate::showWelcome()
{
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
    const auto windows = m_documentWindows;
    for (DocumentWindow *window : windows) {
        if (!window->confirmClose())
            return false;
    }
    return true;
}

bool AppDelegate::quit()
{
    if (m_quitting)
        return true;
    if (!askAboutUnsavedDocuments())
        return false;
    m_quitting = true;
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
    // session lets us ask.
    if (!manager.allowsInteraction())
        return;
    const bool proceed = askAboutUnsavedDocuments();
    manager.release();
    if (!proceed)
        manager.cancel();
}

void AppDelegate::installMenuBar(QMainWindow *window)
{
    buildMenuBar(window, *this);
}

void AppDelegate::rebuildRecentMenu(QMenu *menu)
{
    menu->clear();
    const QList<QUrl> recents = RecentSources::list();
    if (recents.isEmpty()) {
        menu->addAction(tr("No Recent Sources"))->setEnabled(false);
        return;
    }
    static QFileIconProvider icons;
    for (const QUrl &url : recents) {
        const QFileInfo file(url.toLocalFile());
        // "&" would mark a mnemonic; the name is shown as it stands.
        QAction *item = menu->addAction(file.completeBaseName().replace(QLatin1Char('&'), QLatin1String("&&")));
        item->setToolTip(plainToolTip(file.absoluteFilePath()));
        item->setData(url);
        item->setIcon(icons.icon(file));
        connect(item, &QAction::triggered, this, [this, url] {
            if (url.isLocalFile())
                openFile(url.toLocalFile());
        });
    }
}

} // namespace vantor

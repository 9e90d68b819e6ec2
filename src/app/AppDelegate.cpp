#include "AppDelegate.h"

#include "AboutDialog.h"
#include "AppMenus.h"
#include "DocumentWindow.h"
#include "PlainText.h"
#include "Prompter.h"
#include "RecentSources.h"
#include "SourceOpener.h"
#include "SourceStore.h"
#include "WelcomeWindow.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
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
    for (DocumentWindow *window : windows) {
        window->onClose = nullptr;
        delete window;
    }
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
    const std::optional<QString> path = Prompter::current().chooseFileToOpen(nullptr, request);
    if (path && !path->isEmpty())
        openFile(*path);
}

DocumentWindow *AppDelegate::openWindow(std::unique_ptr<SourceStore> store, bool isNew)
{
    auto *controller = new DocumentWindow(std::move(store));
    installMenuBar(controller);
    QPointer<AppDelegate> self = this;
    QPointer<DocumentWindow> weakController = controller;
    controller->onClose = [self, weakController] {
        if (self && weakController)
            self->windowClosed(weakController);
    };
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
    QPointer<AppDelegate> self = this;
    QTimer::singleShot(0, this, [self] {
        if (self && self->m_documentWindows.empty() && !self->m_quitting)
            self->showWelcome();
    });
}

void AppDelegate::showWelcome()
{
    if (!m_welcome) {
        m_welcome = std::make_unique<WelcomeWindow>();
        installMenuBar(m_welcome.get());
        QPointer<AppDelegate> self = this;
        m_welcome->onCreateNew = [self] {
            if (self)
                self->newDocument();
        };
        m_welcome->onOpenExisting = [self] {
            if (self)
                self->openDocument();
        };
        m_welcome->onOpenRecent = [self](const QUrl &url) {
            if (self)
                self->openFile(url.toLocalFile());
        };
        // Without a dock icon to bring it back, a closed welcome window with
        // no document open would leave an invisible program behind.
        m_welcome->onUserClosed = [self] {
            if (self && self->m_documentWindows.empty() && !self->m_quitting) {
                self->m_quitting = true;
                self->exitApplication();
            }
        };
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
        QPointer<AppDelegate> self = this;
        connect(item, &QAction::triggered, this, [self, url] {
            if (self && url.isLocalFile())
                self->openFile(url.toLocalFile());
        });
    }
}

} // namespace vantor

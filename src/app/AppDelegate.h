#pragma once

#include "HostedSourceFetcher.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class QMainWindow;
class QMenu;
class QSessionManager;
class QWidget;

namespace vantor {

class DocumentWindow;
class FileReadAhead;
class LocationOpener;
class SourceStore;
class WelcomeWindow;

// Starts the application and owns its windows: the welcome window and one
// document window per new or opened source. It is the only place where
// documents are created and files and web addresses are opened.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    AppDelegate();
    ~AppDelegate() override;

    // Shows the welcome window, offers to recover what instances that did
    // not close normally left unsaved, then opens each file as if the desktop
    // had handed it over. With files to open, the welcome window shows only
    // for the recovery question or when none of them opened, so that it does
    // not flash up before their windows. What `readAhead` reads of them is taken from
    // there: a large file that is still being read opens at once into a
    // window that waits, read-only, until it is.
    void launch(const QStringList &files, std::unique_ptr<FileReadAhead> readAhead);
    void launch(const QStringList &files = {});
    // The recovery question over the welcome window, when a process that is
    // no longer running left unsaved changes behind.
    void offerRecovery();

    // Each file in its own window, in order; one that fails shows its alert
    // and does not stop the others.
    void openFiles(const QStringList &paths);
    // The window of the opened file, or nullptr when it could not be opened.
    // A window still opening (isOpening()) shows the alert and goes when the
    // file fails after all.
    DocumentWindow *openFile(const QString &path);
    // The size from which a file still being read ahead opens into a waiting
    // window rather than keeping the start until it is read; tests lower it.
    qint64 openingWindowSize = qint64(32) << 20;
    DocumentWindow *newDocument();
    // The open panel, then the chosen file.
    void openDocument();
    // Asks for a web address, then downloads the source there, with its
    // progress in `window`, and opens it in a window of its own.
    void openLocation(QMainWindow *window);
    // The download of the source at `address`, started from `window`.
    LocationOpener *openAddress(const QUrl &address, QMainWindow *window,
                                const HostedSourceFetcher::Limits &limits = {});
    void showWelcome();
    void showAboutPanel();

    // Asks about every window with unsaved changes in turn, then closes them
    // all and ends the program. Cancel on any question stops the quit and
    // keeps every window; returns whether quitting goes ahead.
    bool quit();

    const std::vector<DocumentWindow *> &documentWindows() const { return m_documentWindows; }
    WelcomeWindow *welcomeController() const { return m_welcome.get(); }
    bool isQuitting() const { return m_quitting; }
    // How the program ends; tests replace it.
    std::function<void()> exitApplication;

    // The same menu bar on every window.
    void installMenuBar(QMainWindow *window);
    void rebuildRecentMenu(QMenu *menu);

    // The standard error alert: the message and one OK, run modally.
    static void presentError(QWidget *parent, const QString &message);

private:
    DocumentWindow *openWindow(std::unique_ptr<SourceStore> store, bool isNew);
    void present(DocumentWindow *controller);
    DocumentWindow *openWhileReading(const QUrl &fileURL);
    void keepAllForRecovery();
    void windowClosed(DocumentWindow *controller);
    bool askAboutUnsavedDocuments();
    void commitData(QSessionManager &manager);

    std::vector<DocumentWindow *> m_documentWindows;
    std::unique_ptr<WelcomeWindow> m_welcome;
    std::unique_ptr<FileReadAhead> m_readAhead;
    bool m_quitting = false;
};

} // namespace vantor

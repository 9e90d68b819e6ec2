#include "AppMenus.h"

#include "AppDelegate.h"
#include "DocumentWindow.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace vantor {

namespace {

// Sends an edit command (a slot such as "copy") to the focused widget, when
// it has one by that name.
void sendToFocusedWidget(const char *slot)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return;
    const QByteArray signature = QByteArray(slot) + "()";
    if (focused->metaObject()->indexOfMethod(signature.constData()) >= 0)
        QMetaObject::invokeMethod(focused, slot, Qt::DirectConnection);
}

QAction *addItem(QMenu *menu, const QString &title, const QKeySequence &key = {})
{
    QAction *action = menu->addAction(title);
    if (!key.isEmpty())
        action->setShortcut(key);
    return action;
}

} // namespace

void buildMenuBar(QMainWindow *window, AppDelegate &delegate)
{
    QMenuBar *bar = window->menuBar();
    bar->clear();
    QPointer<AppDelegate> app = &delegate;
    auto *document = qobject_cast<DocumentWindow *>(window);

    QMenu *appMenu = bar->addMenu(QApplication::translate("AppMenus", "Vantor"));
    QAction *about = addItem(appMenu, QApplication::translate("AppMenus", "About Vantor"));
    about->setMenuRole(QAction::AboutRole);
    QObject::connect(about, &QAction::triggered, window, [app] {
        if (app)
            app->showAboutPanel();
    });
    appMenu->addSeparator();
    QAction *quit = addItem(appMenu, QApplication::translate("AppMenus", "Quit Vantor"), QKeySequence::Quit);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    QObject::connect(quit, &QAction::triggered, window, [app] {
        if (app)
            app->quit();
    });

    QMenu *file = bar->addMenu(QApplication::translate("AppMenus", "File"));
    QAction *newSource = addItem(file, QApplication::translate("AppMenus", "New Source File"), QKeySequence::New);
    QObject::connect(newSource, &QAction::triggered, window, [app] {
        if (app)
            app->newDocument();
    });
    QAction *open = addItem(file, QApplication::translate("AppMenus", "Open Source File…"), QKeySequence::Open);
    QObject::connect(open, &QAction::triggered, window, [app] {
        if (app)
            app->openDocument();
    });
    QMenu *recent = file->addMenu(QApplication::translate("AppMenus", "Open Recent Source File"));
    recent->setObjectName(QStringLiteral("recentSourcesMenu"));
    recent->setToolTipsVisible(true);
    // Rebuilt each time it opens, so that it always lists what exists now.
    QObject::connect(recent, &QMenu::aboutToShow, window, [app, recent] {
        if (app)
            app->rebuildRecentMenu(recent);
    });
    delegate.rebuildRecentMenu(recent);
    file->addSeparator();
    QAction *close = addItem(file, QApplication::translate("AppMenus", "Close"), QKeySequence::Close);
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    file->addSeparator();
    QAction *save = addItem(file, QApplication::translate("AppMenus", "Save"), QKeySequence::Save);
    QAction *saveAs = addItem(file, QApplication::translate("AppMenus", "Save As…"),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    if (document) {
        QObject::connect(save, &QAction::triggered, document, &DocumentWindow::saveDocument);
        QObject::connect(saveAs, &QAction::triggered, document, &DocumentWindow::saveDocumentAs);
    } else {
        save->setEnabled(false);
        saveAs->setEnabled(false);
    }

    QMenu *edit = bar->addMenu(QApplication::translate("AppMenus", "Edit"));
    QMenu *view = bar->addMenu(QApplication::translate("AppMenus", "View"));
    if (document) {
        view->addAction(document->showFindingsAction());
    } else {
        // The same menus in every window; without a document there is
        // nothing to show.
        QAction *findings = addItem(view, QApplication::translate("DocumentWindow", "Show Findings"),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
        findings->setEnabled(false);
    }
    const struct {
        const char *title;
        QKeySequence key;
        const char *slot;
    } editItems[] = {
        {QT_TRANSLATE_NOOP("AppMenus", "Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), "undo"},
        {QT_TRANSLATE_NOOP("AppMenus", "Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), "redo"},
        {nullptr, {}, nullptr},
        {QT_TRANSLATE_NOOP("AppMenus", "Cut"), QKeySequence(Qt::CTRL | Qt::Key_X), "cut"},
        {QT_TRANSLATE_NOOP("AppMenus", "Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), "copy"},
        {QT_TRANSLATE_NOOP("AppMenus", "Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), "paste"},
        {QT_TRANSLATE_NOOP("AppMenus", "Select All"), QKeySequence(Qt::CTRL | Qt::Key_A), "selectAll"},
    };
    for (const auto &item : editItems) {
        if (!item.title) {
            edit->addSeparator();
            continue;
        }
        QAction *action = addItem(edit, QApplication::translate("AppMenus", item.title), item.key);
        const char *slot = item.slot;
        QObject::connect(action, &QAction::triggered, window, [slot] { sendToFocusedWidget(slot); });
    }
}

} // namespace vantor

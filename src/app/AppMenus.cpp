/*
 * Fills a window's menu bar from scratch. buildMenuBar() makes a short-lived AppMenus whose
 * build() empties the bar and adds the five menus in order. That object is gone when the call
 * returns, so the lambdas connected here keep copies of the pointers they need and never the
 * object itself. An item leads to the application delegate, to an action shared with the document
 * window, to the window's own close, or to the focused widget by way of an EditFocusWatch.
 */
#include "AppMenus.h"

#include "AppDelegate.h"
#include "DocumentActions.h"
#include "DocumentWindow.h"
#include "EditCommands.h"
#include "FirstPaint.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace vantor {

namespace {

// The menu owns the new action. An empty key list leaves the item without a shortcut.
QAction *addItem(QMenu *menu, const QString &title, const QList<QKeySequence> &keys = {})
{
    QAction *action = menu->addAction(title);
    action->setShortcuts(keys);
    return action;
}

// The menus of one window's bar. The document's commands come from the
// document window; a window without a document shows them disabled, so that
// every window has the same menus.
class AppMenus {
    Q_DECLARE_TR_FUNCTIONS(AppMenus)

public:
    // m_editFocus is worked out from m_document, so the fields must stay declared in this order. A
    // document window hands over its own watch; any other window is searched among its direct
    // children only, so that a watch further down the tree is not mistaken for the window's.
    AppMenus(QMainWindow *window, AppDelegate &delegate)
        : m_window(window), m_app(&delegate), m_document(qobject_cast<DocumentWindow *>(window)),
          m_editFocus(m_document ? m_document->editFocus()
                                 : window->findChild<EditFocusWatch *>(QString(), Qt::FindDirectChildrenOnly))
    {
        // A menu bar built again follows the focus through the same watch.
        if (!m_editFocus)
            m_editFocus = new EditFocusWatch(window);
    }

    void build()
    {
        QMenuBar *bar = m_window->menuBar();
        // Without this a second call on the same window would add the menus again beside the first
        // ones.
        bar->clear();
        addFileMenu(bar);
        addEditMenu(bar);
        addViewMenu(bar);
        addSourceMenu(bar);
        addHelpMenu(bar);
    }

private:
    QMenu *addMenu(QMenuBar *bar, const QString &title, const char *objectName)
    {
        QMenu *menu = bar->addMenu(title);
        // Unlike the title, the object name stays the same in every language, so code can find the
        // menu by it.
        menu->setObjectName(QLatin1String(objectName));
        return menu;
    }

    QAction *command(DocumentCommand which)
    {
        // The document's own action and not a copy, so text, keys and enabled state change here
        // together with the toolbar button.
        if (m_document)
            return m_document->action(which);
        // The placeholder gets its text and keys from the same place as the real command, so the
        // menus read alike. Nothing is connected to it, and the menu bar owns it.
        QAction *placeholder = DocumentActions::make(which, m_window->menuBar());
        placeholder->setEnabled(false);
        return placeholder;
    }

    // Works for any AppDelegate member without arguments. What it returns, such as the window from
    // newDocument() or the answer of quit(), is dropped.
    template <typename Slot>
    void connectToApp(QAction *action, Slot slot)
    {
        QPointer<AppDelegate> app = m_app;
        // The window as context ends the connection when the window goes. The guarded pointer
        // covers the other order: once the delegate is gone the item does nothing.
        QObject::connect(action, &QAction::triggered, m_window, [app, slot] {
            if (app)
                (app.data()->*slot)();
        });
    }

    void addFileMenu(QMenuBar *bar)
    {
        QMenu *file = addMenu(bar, tr("&File"), "fileMenu");
        connectToApp(addItem(file, tr("&New Source File"), QKeySequence::keyBindings(QKeySequence::New)),
                     &AppDelegate::newDocument);
        connectToApp(addItem(file, tr("&Open Source File…"), QKeySequence::keyBindings(QKeySequence::Open)),
                     &AppDelegate::openDocument);
        QAction *location = addItem(file, tr("Open &Location…"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)});
        location->setObjectName(QStringLiteral("openLocation"));
        QPointer<AppDelegate> delegate = m_app;
        QPointer<QMainWindow> window = m_window;
        // openLocation() needs the window it was asked from, which connectToApp() cannot pass on,
        // so this item has a connection of its own.
        QObject::connect(location, &QAction::triggered, m_window, [delegate, window] {
            if (delegate && window)
                delegate->openLocation(window);
        });
        QMenu *recent = file->addMenu(tr("Open &Recent Source File"));
        recent->setObjectName(QStringLiteral("recentSourcesMenu"));
        // QMenu shows no tooltips for its items unless told to.
        recent->setToolTipsVisible(true);
        // Rebuilt each time it opens, so that it always lists what exists now.
        QPointer<AppDelegate> app = m_app;
        // The plain menu pointer is enough here, since the handler runs on that menu's own signal.
        QObject::connect(recent, &QMenu::aboutToShow, m_window, [app, recent] {
            if (app)
                app->rebuildRecentMenu(recent);
        });
        // Filled in the meantime too, for what looks into a closed menu; the
        // files' checks and icons wait until the window is on the screen.
        QPointer<QMenu> closedMenu = recent;
        // This runs later, when the menu may already have been deleted, hence the guarded pointer.
        afterFirstPaint(m_window, [app, closedMenu] {
            if (app && closedMenu)
                app->rebuildRecentMenu(closedMenu);
        });
        file->addSeparator();
        file->addAction(command(DocumentCommand::Save));
        file->addAction(command(DocumentCommand::SaveAs));
        file->addAction(command(DocumentCommand::ExportJson));
        file->addSeparator();
        QAction *close = addItem(file, tr("&Close"), QKeySequence::keyBindings(QKeySequence::Close));
        // On a document window this ends in closeEvent(), which may ask about unsaved changes and
        // keep the window.
        QObject::connect(close, &QAction::triggered, m_window, &QWidget::close);
        QAction *quit = addItem(file, tr("&Quit Vantor"),
                                DocumentActions::standardKeys(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
        // On macOS the role moves the item to the application menu. Naming it spares Qt from
        // guessing it from a translated title.
        quit->setMenuRole(QAction::QuitRole);
        connectToApp(quit, &AppDelegate::quit);
    }

    void addEditMenu(QMenuBar *bar)
    {
        QMenu *edit = addMenu(bar, tr("&Edit"), "editMenu");
        addUndoRedo(edit);
        edit->addSeparator();
        // The titles are only marked for translation here; tr() looks them up in the loop below.
        // The context in the marks must be the one the class declares, or the lookup would find
        // nothing.
        const struct {
            const char *title;
            QKeySequence::StandardKey key;
            EditCommand command;
        } items[] = {
            {QT_TRANSLATE_NOOP("AppMenus", "Cu&t"), QKeySequence::Cut, EditCommand::Cut},
            {QT_TRANSLATE_NOOP("AppMenus", "&Copy"), QKeySequence::Copy, EditCommand::Copy},
            {QT_TRANSLATE_NOOP("AppMenus", "&Paste"), QKeySequence::Paste, EditCommand::Paste},
            {QT_TRANSLATE_NOOP("AppMenus", "Select &All"), QKeySequence::SelectAll, EditCommand::SelectAll},
        };
        for (const auto &item : items)
            editsFocusedWidget(addItem(edit, tr(item.title), QKeySequence::keyBindings(item.key)), item.command);
        // A safety net for changes that no signal tells of.
        EditFocusWatch *watch = m_editFocus;
        // Opening the menu raises the watch's signal, so each item set up by editsFocusedWidget()
        // asks canEdit() again just before it is seen.
        QObject::connect(edit, &QMenu::aboutToShow, watch, &EditFocusWatch::changed);
        edit->addSeparator();
        edit->addAction(command(DocumentCommand::CopyJson));
        edit->addSeparator();
        edit->addAction(command(DocumentCommand::FilterApps));
    }

    // The one place where the Edit menu's Undo and Redo are made. Elsewhere
    // they undo and redo the typing in the focused text field.
    void addUndoRedo(QMenu *edit)
    {
        // A document's are its history's, and name the step.
        if (m_document) {
            // They take the place of the plain items and do not join them: two enabled actions
            // with the same key in one window would make that key ambiguous.
            edit->addAction(m_document->undoAction());
            edit->addAction(m_document->redoAction());
            return;
        }
        editsFocusedWidget(addItem(edit, tr("&Undo"), QKeySequence::keyBindings(QKeySequence::Undo)), EditCommand::Undo);
        editsFocusedWidget(addItem(edit, tr("&Redo"), QKeySequence::keyBindings(QKeySequence::Redo)), EditCommand::Redo);
    }

    // An item that acts on the focused widget, enabled while it can.
    void editsFocusedWidget(QAction *action, EditCommand command)
    {
        // Copied to a local because a lambda using m_editFocus would capture this object, which
        // does not outlive buildMenuBar().
        EditFocusWatch *watch = m_editFocus;
        QObject::connect(action, &QAction::triggered, watch, [watch, command] { watch->edit(command); });
        auto update = [action, watch, command] { action->setEnabled(watch->canEdit(command)); };
        // With the action as context, its updates end when it is deleted.
        QObject::connect(watch, &EditFocusWatch::changed, action, update);
        // The signal tells only of later changes, so the first state is set by hand.
        update();
    }

    // The document window's panels.
    void addViewMenu(QMenuBar *bar)
    {
        QMenu *view = addMenu(bar, tr("&View"), "viewMenu");
        view->addAction(command(DocumentCommand::ShowFindings));
    }

    void addSourceMenu(QMenuBar *bar)
    {
        QMenu *source = addMenu(bar, tr("&Source"), "sourceMenu");
        source->addAction(command(DocumentCommand::Validate));
        source->addAction(command(DocumentCommand::CheckLinks));
    }

    void addHelpMenu(QMenuBar *bar)
    {
        QMenu *help = addMenu(bar, tr("&Help"), "helpMenu");
        help->addAction(command(DocumentCommand::FieldHelp));
        help->addSeparator();
        QAction *about = addItem(help, tr("&About Vantor"));
        about->setMenuRole(QAction::AboutRole);
        connectToApp(about, &AppDelegate::showAboutPanel);
    }

    QMainWindow *m_window;
    AppDelegate *m_app;
    // Null on a window without a document, which is what command() and addUndoRedo() decide by.
    DocumentWindow *m_document;
    EditFocusWatch *m_editFocus;
};

} // namespace

void buildMenuBar(QMainWindow *window, AppDelegate &delegate)
{
    AppMenus(window, delegate).build();
}

} // namespace vantor

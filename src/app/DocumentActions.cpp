/*
 * Gives each document command its wording, tips and keys in one switch, so that a placeholder in a
 * menu and the working action of a document window cannot differ. make() creates an action and
 * passes it to describe(), which also serves alone for an action that already exists.
 */
#include "DocumentActions.h"

#include <QAction>

namespace vantor {

QList<QKeySequence> DocumentActions::standardKeys(QKeySequence::StandardKey key, const QKeySequence &fallback)
{
    // The fallback is used only when this list is empty. With no desktop key for Save As the
    // result is Ctrl+Shift+S alone; with one, the desktop's list comes back unchanged.
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (keys.isEmpty() && !fallback.isEmpty())
        keys << fallback;
    return keys;
}

QAction *DocumentActions::make(DocumentCommand command, QObject *parent)
{
    auto *action = new QAction(parent);
    describe(command, action);
    return action;
}

void DocumentActions::describe(DocumentCommand command, QAction *action)
{
    // The toolbar buttons show the icons; the menus stay text, as the others.
    action->setIconVisibleInMenu(false);
    // There is no default case, so a compiler that checks enum switches can point out a command
    // without a description.
    switch (command) {
    case DocumentCommand::Save:
        action->setText(tr("&Save"));
        action->setShortcuts(QKeySequence::Save);
        break;
    case DocumentCommand::SaveAs:
        action->setText(tr("Save &As…"));
        // Without an icon text Qt would derive the button's text from the menu text; a button goes
        // without the ellipsis.
        action->setIconText(tr("Save As"));
        action->setShortcuts(standardKeys(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
        break;
    case DocumentCommand::ExportJson:
        action->setText(tr("&Export JSON…"));
        action->setIconText(tr("Export JSON"));
        break;
    case DocumentCommand::Validate:
        action->setText(tr("&Validate"));
        break;
    case DocumentCommand::CheckLinks:
        action->setText(tr("Check &Links"));
        action->setToolTip(tr("Ask every link of the source whether it can be fetched"));
        break;
    case DocumentCommand::CopyJson:
        action->setText(tr("Copy &JSON"));
        action->setIconText(tr("Copy"));
        action->setToolTip(tr("Copy the JSON of the source"));
        break;
    case DocumentCommand::FieldHelp:
        action->setText(tr("&Field Help"));
        action->setToolTip(tr("Show help for the focused field"));
        action->setShortcuts(QKeySequence::HelpContents);
        break;
    case DocumentCommand::ShowFindings:
        action->setText(tr("Show &Findings"));
        action->setIconText(tr("Show Findings"));
        // The key editors use for their list of problems.
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
        break;
    case DocumentCommand::FilterApps:
        action->setText(tr("&Filter Apps"));
        action->setIconText(tr("Filter Apps"));
        action->setShortcuts(QKeySequence::Find);
        break;
    }
}

} // namespace vantor

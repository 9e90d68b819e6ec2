#pragma once

#include <QCoreApplication>
#include <QKeySequence>
#include <QList>

class QAction;
class QObject;

namespace vantor {

// The commands of a document window. Each has one QAction, which the menus and
// the toolbar show alike, so that a menu item, its button and its keys do the
// same thing and are enabled together.
enum class DocumentCommand { Save, SaveAs, ExportJson, Validate, CheckLinks, CopyJson, FieldHelp, ShowFindings,
                             FilterApps };

class DocumentActions {
    Q_DECLARE_TR_FUNCTIONS(DocumentActions)

public:
    // A new action for the command, with its menu text (and mnemonic), its
    // button text, its tip and its keys; not yet connected to anything.
    static QAction *make(DocumentCommand command, QObject *parent);
    // The same for an action that Qt made, such as a dock's toggle.
    static void describe(DocumentCommand command, QAction *action);

    // The desktop's keys for a standard command, or `fallback` on desktops
    // that have none for it (some have no Save As or Quit key).
    static QList<QKeySequence> standardKeys(QKeySequence::StandardKey key, const QKeySequence &fallback = {});
};

} // namespace vantor

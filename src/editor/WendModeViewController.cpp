/*
 * Adds the Wend parts to the base editor: a hosting hint and an import handler that passes the
 * chosen file to VersionImport.
 */
#include "WendModeViewController.h"

#include "VersionImport.h"

#include <QFile>

namespace vantor {

WendModeViewController::WendModeViewController(SourceStore &store, QWidget *parent)
    : BaseModeViewController(store, parent)
{
    // Called here because virtual calls from the base constructor would not reach this class's
    // overrides.
    rebuild();
}

void WendModeViewController::configureVersionsTable(VersionsTableView *table)
{
    // The QPointer makes the handler do nothing once this editor is gone.
    table->onImportIPA = [self = QPointer<WendModeViewController>(this)](const QUrl &fileURL) {
        if (self) self->importIPA(fileURL.toLocalFile());
    };
}

void WendModeViewController::addModeAppRows(QWidget *, const StoreApp &)
{
    addHint(tr("Wend: host each .ipa yourself and set its Download URL in the version row."));
}

void WendModeViewController::importIPA(const QString &path)
{
    VersionImport::importIPA(store(), std::filesystem::path(QFile::encodeName(path).toStdString()), this);
}

} // namespace vantor

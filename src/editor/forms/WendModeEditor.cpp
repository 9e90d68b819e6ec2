/*
 * Specializes the base editor for Wend sources: the versions table gets the .ipa import, and a
 * file chosen there goes through importIPA() to VersionImport, which edits the store.
 */
#include "WendModeEditor.h"

#include "VersionImport.h"

#include <QFile>

namespace vantor {

WendModeEditor::WendModeEditor(SourceStore &store, QWidget *parent)
    : ModeEditor(store, parent)
{
    // Started here, since virtual calls in the base constructor would miss this class's overrides.
    rebuild();
}

void WendModeEditor::configureVersionsTable(VersionsTableView *table)
{
    table->setImports(VersionsTableView::IpaImport);
    connect(table, &VersionsTableView::ipaChosen, this,
            [this](const QUrl &fileUrl) { importIPA(fileUrl.toLocalFile()); });
}

void WendModeEditor::addModeAppRows(QWidget *, const StoreApp &)
{
    addHint(tr("Wend: host each .ipa yourself and set its Download URL in the version row."));
}

void WendModeEditor::importIPA(const QString &path)
{
    VersionImport::importIPA(store(), std::filesystem::path(QFile::encodeName(path).toStdString()), this);
}

} // namespace vantor

#pragma once

#include "ModeEditor.h"

namespace vantor {

// The editor of Wend sources, whose apps are .ipa files the publisher hosts:
// the base forms, a hint, and the versions table's .ipa import.
class WendModeEditor final : public ModeEditor {
    Q_OBJECT
public:
    explicit WendModeEditor(SourceStore &store, QWidget *parent = nullptr);

    // Fills the selected app from the .ipa at `path` and adds its version.
    void importIPA(const QString &path);

protected:
    void configureVersionsTable(VersionsTableView *table) override;
    void addModeAppRows(QWidget *stack, const StoreApp &app) override;
};

} // namespace vantor

#pragma once

#include "Prompter.h"

namespace vantor {

// The real alerts and file panels: QMessageBox and QFileDialog.
class DialogPrompter : public Prompter {
public:
    AlertAnswer ask(QWidget *parent, const Alert &alert) override;
    std::optional<QString> chooseFileToOpen(QWidget *parent, const FileRequest &request) override;
    std::optional<QString> chooseFileToSave(QWidget *parent, const FileRequest &request) override;
    void beep() override;
};

} // namespace vantor

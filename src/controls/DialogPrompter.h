#pragma once

#include "Prompter.h"

namespace vantor {

// The real alerts, file panels and text questions: QMessageBox, QFileDialog
// and QInputDialog.
class DialogPrompter : public Prompter {
public:
    AlertAnswer ask(QWidget *parent, const Alert &alert) override;
    std::optional<QString> chooseFileToOpen(QWidget *parent, const FileRequest &request) override;
    std::optional<QString> chooseFileToSave(QWidget *parent, const FileRequest &request) override;
    std::optional<QString> askForText(QWidget *parent, const TextRequest &request) override;
    void beep() override;
};

} // namespace vantor

#pragma once

#include "DialogPrompter.h"
#include "PeakMemory.h"

#include <QString>

#include <vector>

namespace vantor::test {

// The real message boxes for as long as it lives: each alert is shown on
// screen, painted, looked at and answered with its default button, and the
// scripted prompter answers the file panels. A text question is the real
// dialog too, for the test to type into. What each box showed is kept.
class RealAlerts : public Prompter {
public:
    struct Shown {
        QString text;
        QString informativeText;
        QString detailedText; // as its text area holds it
        bool allPlain = false; // every label of the box is Qt::PlainText
        long peakRiseKiB = 0;  // how far the process's peak memory rose while the box was shown and painted
    };

    RealAlerts();
    ~RealAlerts() override;

    AlertAnswer ask(QWidget *parent, const Alert &alert) override;
    std::optional<QString> chooseFileToOpen(QWidget *parent, const FileRequest &request) override;
    std::optional<QString> chooseFileToSave(QWidget *parent, const FileRequest &request) override;
    std::optional<QString> askForText(QWidget *parent, const TextRequest &request) override;
    void beep() override;

    std::vector<Shown> shown;

private:
    Prompter &m_scripted;
    DialogPrompter m_dialogs;
};

} // namespace vantor::test

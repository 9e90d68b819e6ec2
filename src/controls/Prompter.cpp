/*
 * Builds the standard error alert on top of ask() and keeps the process-wide choice between an
 * installed prompter and the built-in dialogs.
 */
#include "Prompter.h"

#include "DialogPrompter.h"

namespace vantor {

namespace {
Prompter *installedPrompter = nullptr;
}

Prompter::~Prompter() = default;

void Prompter::presentError(QWidget *parent, const QString &message)
{
    Alert alert;
    alert.style = Alert::Style::Critical;
    alert.text = message;
    ask(parent, alert);
}

Prompter &Prompter::current()
{
    if (installedPrompter)
        return *installedPrompter;
    // Created on first use, then kept for later calls.
    static DialogPrompter dialogs;
    return dialogs;
}

void Prompter::setCurrent(Prompter *prompter)
{
    installedPrompter = prompter;
}

} // namespace vantor

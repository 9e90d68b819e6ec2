#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace vantor {

// One question or message for the user: an alert with its buttons.
struct Alert {
    enum class Style { Informational, Warning, Critical };

    Style style = Style::Warning;
    QString text;            // the message, shown in bold
    QString informativeText; // the line under it
    QString detailedText;    // long details in a scrollable area, when not empty
    QStringList buttons;     // in order; the first is the default. Empty means one "OK".
    int escapeButton = -1;   // the button Escape answers with; -1 for the last one
    QString suppressionText; // when not empty, a checkbox with this title
    QWidget *accessory = nullptr; // placed under the texts; owned by the caller
    bool windowModal = false;     // a sheet on the parent's window rather than application-modal
};

struct AlertAnswer {
    int button = 0;          // index into Alert::buttons (0 for the lone "OK"); -1 when dismissed
    bool suppressed = false; // the checkbox, when there was one
};

// What an open or save panel offers.
struct FileRequest {
    QString title;
    QString message;    // shown in the panel where the platform can
    QString nameFilter; // e.g. "JSON (*.json)"; empty allows every file
    QString directory;
    QString suggestedName; // save panels: the preset name field
};

// A question answered with one line of text.
struct TextRequest {
    QString title;
    QString label;       // the field's label, with its mnemonic
    QString placeholder; // shown in the empty field
    QString text;        // the field's text to begin with
    QString acceptText;  // the accepting button; empty for "OK"
};

// The one way the windows talk to the user through alerts, file panels and
// questions for a line of text.
// Production uses the real dialogs; tests install their own answers with
// setCurrent() so that no flow ever waits for a person.
class Prompter {
public:
    virtual ~Prompter();

    virtual AlertAnswer ask(QWidget *parent, const Alert &alert) = 0;
    // A local file path, or nothing when the panel was cancelled.
    virtual std::optional<QString> chooseFileToOpen(QWidget *parent, const FileRequest &request) = 0;
    // Save panels confirm overwriting an existing file themselves.
    virtual std::optional<QString> chooseFileToSave(QWidget *parent, const FileRequest &request) = 0;
    // The text entered, or nothing when the question was cancelled.
    virtual std::optional<QString> askForText(QWidget *parent, const TextRequest &request) = 0;
    // The system alert sound.
    virtual void beep() = 0;

    // The standard error alert: the message and a single OK, run modally.
    void presentError(QWidget *parent, const QString &message);

    static Prompter &current();
    // Installs a prompter for the whole process; nullptr goes back to the real
    // dialogs. The caller keeps ownership.
    static void setCurrent(Prompter *prompter);
};

} // namespace vantor

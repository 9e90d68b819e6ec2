#pragma once

#include "Prompter.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace vantor {

// Answers alerts and file panels from queues that a test fills beforehand and
// records every question, so a test can check what the user was asked. An
// alert with no queued answer gets its default button; a panel or a text
// question with no queued answer is cancelled.
class ScriptedPrompter : public Prompter {
public:
    // The prompter the test main installed.
    static ScriptedPrompter &instance();

    AlertAnswer ask(QWidget *parent, const Alert &alert) override;
    std::optional<QString> chooseFileToOpen(QWidget *parent, const FileRequest &request) override;
    std::optional<QString> chooseFileToSave(QWidget *parent, const FileRequest &request) override;
    std::optional<QString> askForText(QWidget *parent, const TextRequest &request) override;
    void beep() override;

    // Forgets every answer and every recorded question.
    void reset();

    // Runs when an alert is asked, before its answer is taken (e.g. to fill an
    // accessory's fields the way a user would).
    std::function<void(const Alert &)> onAsk;

    std::deque<AlertAnswer> alertAnswers;
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::deque<std::optional<QString>> textAnswers;

    std::vector<Alert> alerts;
    std::vector<FileRequest> openRequests;
    std::vector<FileRequest> saveRequests;
    std::vector<TextRequest> textRequests;
    int beeps = 0;
};

} // namespace vantor

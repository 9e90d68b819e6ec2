/*
 * Answers each kind of question from its own queue, front first, and logs the question before it
 * looks for an answer. File panels and text questions share takeFront(); alerts have a hook in
 * between that can still queue the answer.
 */
#include "ScriptedPrompter.h"

#include <cstdlib>

namespace vantor {

namespace {

// A queued nullopt cancels and uses up its entry; an empty queue cancels too. With "a" and nullopt
// queued, three calls give "a", nullopt and nullopt, the last from the empty queue.
std::optional<QString> takeFront(std::deque<std::optional<QString>> &answers)
{
    if (answers.empty())
        return std::nullopt;
    const QString path = answers.front().value_or(QString());
    const bool cancelled = !answers.front().has_value();
    answers.pop_front();
    if (cancelled)
        return std::nullopt;
    return path;
}

} // namespace

ScriptedPrompter &ScriptedPrompter::instance()
{
    auto *scripted = dynamic_cast<ScriptedPrompter *>(&Prompter::current());
    // The cast also fails while another kind of Prompter, such as RealAlerts, is installed.
    if (!scripted)
        std::abort(); // only under WidgetsTestMain
    return *scripted;
}

AlertAnswer ScriptedPrompter::ask(QWidget *, const Alert &alert)
{
    alerts.push_back(alert);
    if (onAsk)
        onAsk(alert);
    if (alertAnswers.empty())
        return {};
    const AlertAnswer answer = alertAnswers.front();
    alertAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedPrompter::chooseFileToOpen(QWidget *, const FileRequest &request)
{
    openRequests.push_back(request);
    return takeFront(openAnswers);
}

std::optional<QString> ScriptedPrompter::chooseFileToSave(QWidget *, const FileRequest &request)
{
    saveRequests.push_back(request);
    return takeFront(saveAnswers);
}

std::optional<QString> ScriptedPrompter::askForText(QWidget *, const TextRequest &request)
{
    textRequests.push_back(request);
    return takeFront(textAnswers);
}

void ScriptedPrompter::beep()
{
    ++beeps;
}

void ScriptedPrompter::reset()
{
    onAsk = nullptr;
    alertAnswers.clear();
    openAnswers.clear();
    saveAnswers.clear();
    textAnswers.clear();
    alerts.clear();
    openRequests.clear();
    saveRequests.clear();
    textRequests.clear();
    beeps = 0;
}

} // namespace vantor

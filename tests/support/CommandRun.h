#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

namespace vantor::test {

// What a finished program gave back.
struct CommandRun {
    int status = -1; // -1 when it did not start, crashed or ran past the timeout
    std::string out, err;
};

struct CommandOptions {
    QByteArray input;                // standard input, then closed
    QString workingDirectory;        // empty: the test's own
    QProcessEnvironment environment; // empty: the test's own
    int timeoutMs = 60000;
    uint64_t addressSpaceBytes = 0;  // the program's memory limit; 0: none
};

// Runs a program to its end, as the tests of the command-line tools do.
CommandRun runCommand(const QString &program, const QStringList &arguments, const CommandOptions &options = {});
// The same with the arguments passed byte for byte, for names that are not
// UTF-8 (QProcess takes only text): no input, the test's own environment and
// folder, no timeout.
CommandRun runCommand(const std::string &program, const std::vector<std::string> &arguments);

} // namespace vantor::test

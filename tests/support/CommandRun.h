#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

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

} // namespace vantor::test

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs the real vantor-cli and reads and writes the files it works on.
namespace clitest {

struct CliRun {
    int status; // -1 when the process crashed
    QByteArray out, err;
};

CliRun cli(const QStringList &args, const QByteArray &input = {});
QByteArray readAll(const QString &path);
// Fails the current test when the file cannot be written.
void writeFile(const QString &path, const QByteArray &bytes);

} // namespace clitest

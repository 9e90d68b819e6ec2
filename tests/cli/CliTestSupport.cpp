/*
 * Passes command lines to the shared process runner and turns its standard strings into byte
 * arrays, so tests can compare output directly with file contents read here.
 */
#include "CliTestSupport.h"

#include "CommandRun.h"

#include <QFile>

#include <gtest/gtest.h>

namespace clitest {

CliRun cli(const QStringList &args, const QByteArray &input)
{
    vantor::test::CommandOptions options;
    options.input = input;
    const vantor::test::CommandRun run = vantor::test::runCommand(QStringLiteral(VANTOR_CLI), args, options);
    return {run.status, QByteArray::fromStdString(run.out), QByteArray::fromStdString(run.err)};
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failed assertion returns from this function only; the calling test is marked as failed but
    // carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace clitest

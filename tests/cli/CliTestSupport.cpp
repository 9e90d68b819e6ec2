#include "CliTestSupport.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace clitest {

CliRun cli(const QStringList &args, const QByteArray &input)
{
    QProcess p;
    p.start(QStringLiteral(VANTOR_CLI), args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace clitest

#include "CommandRun.h"

#include <QProcess>

#include <sys/resource.h>

namespace vantor::test {

CommandRun runCommand(const QString &program, const QStringList &arguments, const CommandOptions &options)
{
    QProcess process;
    if (!options.workingDirectory.isEmpty()) process.setWorkingDirectory(options.workingDirectory);
    if (!options.environment.isEmpty()) process.setProcessEnvironment(options.environment);
    if (const rlim_t bytes = options.addressSpaceBytes) {
        process.setChildProcessModifier([bytes] {
            const rlimit limit{bytes, bytes};
            setrlimit(RLIMIT_AS, &limit);
        });
    }
    process.start(program, arguments);
    if (!process.waitForStarted()) return {};
    process.write(options.input);
    process.closeWriteChannel();
    CommandRun run;
    if (process.waitForFinished(options.timeoutMs) && process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    else
        process.kill();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

} // namespace vantor::test

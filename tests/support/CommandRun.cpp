/*
 * Runs a program to its end and collects its exit status and both output streams, with status -1
 * standing for anything but a normal exit. One overload goes through QProcess and its options, the
 * other through posix_spawn and two pipes.
 */
#include "CommandRun.h"

#include <QProcess>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantor::test {

CommandRun runCommand(const QString &program, const QStringList &arguments, const CommandOptions &options)
{
    QProcess process;
    if (!options.workingDirectory.isEmpty()) process.setWorkingDirectory(options.workingDirectory);
    if (!options.environment.isEmpty()) process.setProcessEnvironment(options.environment);
    if (const rlim_t bytes = options.addressSpaceBytes) {
        // Runs in the child before the program starts, so the test itself stays unlimited. Setting
        // the soft and hard limit alike keeps an unprivileged program from raising it.
        process.setChildProcessModifier([bytes] {
            const rlimit limit{bytes, bytes};
            setrlimit(RLIMIT_AS, &limit);
        });
    }
    process.start(program, arguments);
    if (!process.waitForStarted()) return {};
    process.write(options.input);
    // Without this, a program that reads its input to the end would wait until the timeout.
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

CommandRun runCommand(const std::string &program, const std::vector<std::string> &arguments)
{
    // Owns writable copies, because argv needs non-const pointers; it must not change once they
    // are taken.
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    pid_t pid = -1;
    // Does not search PATH, so `program` must be a path.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    CommandRun run;
    // The reports are small: each pipe takes all of its output.
    int status = 0;
    if (spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    // Reading ends only because the parent closed its own write ends above.
    for (const auto &[fd, text] : {std::pair{out[0], &run.out}, std::pair{err[0], &run.err}}) {
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text->append(buffer, size_t(n));
        ::close(fd);
    }
    return run;
}

} // namespace vantor::test

// vantor-cli under an address-space limit: running out of memory anywhere
// is an error message and exit status 1, never an abort.
#include "BigSource.h"
#include "SourceSerializer.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

#include <sys/resource.h>

namespace {

struct LimitedRun {
    bool crashed;
    int status;
    QByteArray err;
};

LimitedRun runWithin(rlim_t bytes, const QStringList &args)
{
    QProcess process;
    process.setChildProcessModifier([bytes] {
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_AS, &limit);
    });
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral(VANTOR_CLI), args);
    process.waitForFinished(30000);
    return {process.exitStatus() != QProcess::NormalExit, process.exitCode(), process.readAllStandardError()};
}

TEST(CliMemory, RunningOutIsAnErrorInEveryCommand)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("source.json");
    std::ofstream(source.toStdString(), std::ios::binary)
        << vantor::SourceSerializer::encode(vantor::bench::makeBigSource(400, 20), vantor::AppMode::Wend).value();

    // From too little to start at all (the loader gives up with 127) up to
    // the first limit that is enough, in steps fine enough to run out at
    // every stage of a run.
    for (const QStringList &args : {QStringList{"format", source}, QStringList{"validate", source}}) {
        int failures = 0;
        bool succeeded = false;
        for (rlim_t megabytes = 40; megabytes <= 400 && !succeeded; megabytes += 2) {
            const LimitedRun run = runWithin(megabytes << 20, args);
            ASSERT_FALSE(run.crashed) << args.join(' ').toStdString() << " within " << megabytes << " MiB";
            ASSERT_TRUE(run.status == 0 || run.status == 1 || run.status == 127)
                << args.join(' ').toStdString() << " within " << megabytes << " MiB: " << run.status;
            if (run.status == 1) {
                ++failures;
                EXPECT_TRUE(run.err.contains("memory")) << run.err.constData();
            }
            succeeded = run.status == 0;
        }
        EXPECT_GT(failures, 0) << args.join(' ').toStdString();
        EXPECT_TRUE(succeeded) << args.join(' ').toStdString();
    }
}

} // namespace

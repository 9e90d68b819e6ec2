// vantor-cli under an address-space limit: running out of memory anywhere
// is an error message and exit status 1, never an abort.
#include "BigSource.h"
#include "CommandRun.h"
#include "SourceSerializer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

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
        for (uint64_t megabytes = 40; megabytes <= 400 && !succeeded; megabytes += 2) {
            vantor::test::CommandOptions options;
            options.addressSpaceBytes = megabytes << 20;
            options.timeoutMs = 30000;
            const vantor::test::CommandRun run = vantor::test::runCommand(QStringLiteral(VANTOR_CLI), args, options);
            // -1: it crashed (or did not end).
            ASSERT_TRUE(run.status == 0 || run.status == 1 || run.status == 127)
                << args.join(' ').toStdString() << " within " << megabytes << " MiB: " << run.status;
            if (run.status == 1) {
                ++failures;
                EXPECT_NE(run.err.find("memory"), std::string::npos) << run.err;
            }
            succeeded = run.status == 0;
        }
        EXPECT_GT(failures, 0) << args.join(' ').toStdString();
        EXPECT_TRUE(succeeded) << args.join(' ').toStdString();
    }
}


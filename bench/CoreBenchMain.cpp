// Entry point for the benchmarks without windows: a QCoreApplication for the
// event loop that files and network replies need, with settings and standard
// paths in a throw-away folder, since the store reads and writes preferences.
#include "ThrowAwayHome.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    vantor::ThrowAwayHome home;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

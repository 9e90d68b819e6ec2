// Entry point for the benchmarks of windows and views: a QApplication on the
// offscreen platform unless another is asked for, with settings and standard
// paths in a throw-away folder, since views read and write preferences.
#include "ThrowAwayHome.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    vantor::ThrowAwayHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

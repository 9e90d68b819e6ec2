// One committed edit in a large document until its JSON text is current, kept
// edit by edit, against writing the whole text again.
#include "BigSource.h"

#include "DocumentText.h"
#include "SourceSerializer.h"
#include "SourceStore.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vantor;

namespace {

// A store holding the large source with its middle app selected.
struct BigDocument {
    SourceStore store;
    BigDocument()
    {
        store.update([](Source &s) { s = bench::makeBigSource(); });
        store.setSelection(Selection::app(store.source().apps[store.source().apps.size() / 2].id));
    }
};

void BM_FullText(benchmark::State &state)
{
    BigDocument document;
    for (auto _ : state) {
        std::string text = SourceSerializer::encodeString(document.store.source(), document.store.mode());
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FullText)->Unit(benchmark::kMillisecond);

// The edit a form field commits: one app changed in place.
void BM_FieldEditToText(benchmark::State &state)
{
    BigDocument document;
    DocumentText text(document.store);
    int n = 0;
    for (auto _ : state) {
        document.store.updateSelectedApp([&](StoreApp &app) { app.name = "Renamed " + std::to_string(++n); });
        benchmark::DoNotOptimize(text.lineCount());
    }
}
BENCHMARK(BM_FieldEditToText)->Unit(benchmark::kMillisecond)->UseRealTime();

// A drag in the sidebar: the order changes, no app's content.
void BM_MoveToText(benchmark::State &state)
{
    BigDocument document;
    DocumentText text(document.store);
    for (auto _ : state) {
        document.store.moveApp(0, 1000);
        benchmark::DoNotOptimize(text.lineCount());
    }
}
BENCHMARK(BM_MoveToText)->Unit(benchmark::kMillisecond)->UseRealTime();

// An edit the store cannot narrow down (a source field, an added app): every
// app is written again, on several threads.
void BM_SourceEditToText(benchmark::State &state)
{
    BigDocument document;
    DocumentText text(document.store);
    int n = 0;
    for (auto _ : state) {
        document.store.update([&](Source &s) { s.name = "Renamed " + std::to_string(++n); });
        benchmark::DoNotOptimize(text.lineCount());
    }
}
BENCHMARK(BM_SourceEditToText)->Unit(benchmark::kMillisecond)->UseRealTime();

// Copy: the whole text joined from its pieces.
void BM_JoinedText(benchmark::State &state)
{
    BigDocument document;
    DocumentText text(document.store);
    for (auto _ : state) {
        std::string joined = text.text();
        benchmark::DoNotOptimize(joined);
    }
}
BENCHMARK(BM_JoinedText)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The store reads and writes preferences: keep them out of the user's own.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

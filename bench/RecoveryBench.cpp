// Keeping unsaved changes for recovery at publisher scale (2,000 apps × 20
// versions, 18 MB of text): what the interactive thread pays to hand the text
// over, against what the worker then spends writing it, and against copying
// the whole text.
#include "BigSource.h"

#include "DocumentRecovery.h"
#include "DocumentText.h"
#include "RecoveryFiles.h"
#include "SourceStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

using namespace vantor;

namespace {

// The large source with unsaved changes, its kept text and its recovery.
struct BigDocument {
    QTemporaryDir folder;
    RecoveryFiles files{folder.filePath(QStringLiteral("recovery"))};
    SourceStore store;
    DocumentText text{store};
    DocumentRecovery recovery{store, text, files};
    int edits = 0;

    BigDocument()
    {
        store.update([](Source &s) { s = bench::makeBigSource(); });
        store.setSelection(Selection::app(store.source().apps[store.source().apps.size() / 2].id));
    }
    // The edit a form field commits.
    void edit()
    {
        store.setAppField(QStringLiteral("Change Name"), store.selection().appID(), &StoreApp::name,
                          "Renamed " + std::to_string(++edits));
    }
};

// The interactive thread's part of one recovery write after an edit: the
// snapshot, the header and handing both to the worker. The edit and the
// writing itself are not counted.
void BM_RecoveryWriteOnInteractiveThread(benchmark::State &state)
{
    BigDocument document;
    state.counters["MB"] = double(document.text.size()) / 1e6;
    for (auto _ : state) {
        state.PauseTiming();
        document.files.waitForWrites();
        document.edit();
        state.ResumeTiming();
        document.recovery.writeNow();
    }
    document.files.waitForWrites();
}
// Each iteration also waits, untimed, for the write before it: a fixed count
// keeps the run short.
BENCHMARK(BM_RecoveryWriteOnInteractiveThread)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(200);

// The same write until the file is on disk: the worker's part included.
void BM_RecoveryWriteToDisk(benchmark::State &state)
{
    BigDocument document;
    for (auto _ : state) {
        state.PauseTiming();
        document.edit();
        state.ResumeTiming();
        document.recovery.writeNow();
        document.files.waitForWrites();
    }
}
BENCHMARK(BM_RecoveryWriteToDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the interactive thread would pay to copy the text instead of sharing
// its pieces.
void BM_CopyOfTheWholeText(benchmark::State &state)
{
    BigDocument document;
    for (auto _ : state) {
        std::string copy = document.text.text();
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyOfTheWholeText)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

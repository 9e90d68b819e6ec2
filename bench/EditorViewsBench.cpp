// The editing views at publisher scale, offscreen: the app grid of a source
// of 2,000 apps and the versions table of an app with 200 versions, each
// from a model reset to its first layout and paint of what a window shows.
#include "BigSource.h"

#include "AppGridView.h"
#include "SourceStore.h"
#include "VersionsTableView.h"

#include <QApplication>
#include <QListView>
#include <QScrollArea>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>

using namespace vantor;

namespace {

// What the source form shows of a grid: the grid inside a scrolling window
// area, the first screenful painted.
constexpr QSize windowArea(720, 640);

std::unique_ptr<QScrollArea> formArea()
{
    auto area = std::make_unique<QScrollArea>();
    area->setWidgetResizable(true);
    area->resize(windowArea);
    area->show();
    return area;
}

// A new grid for the store: built, laid out and painted once.
void BM_AppGridFirstPaint(benchmark::State &state)
{
    SourceStore store;
    store.update([&](Source &s) { s = bench::makeBigSource(int(state.range(0)), 20); });
    auto area = formArea();
    for (auto _ : state) {
        auto *grid = new AppGridView(&store);
        area->setWidget(grid);
        QImage shot = area->viewport()->grab().toImage();
        benchmark::DoNotOptimize(shot);
        state.PauseTiming();
        delete area->takeWidget();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(store.source().apps.size()) + " apps");
}
BENCHMARK(BM_AppGridFirstPaint)->Arg(2000)->Unit(benchmark::kMillisecond);

// A grid that is already shown, after an edit that changes the list of apps
// (the model resets): laid out and painted again.
void BM_AppGridResetAndPaint(benchmark::State &state)
{
    SourceStore store;
    store.update([&](Source &s) { s = bench::makeBigSource(int(state.range(0)), 20); });
    auto area = formArea();
    auto *grid = new AppGridView(&store);
    area->setWidget(grid);
    area->viewport()->grab();
    for (auto _ : state) {
        store.update([](Source &s) { std::swap(s.apps.front(), s.apps.back()); });
        QImage shot = area->viewport()->grab().toImage();
        benchmark::DoNotOptimize(shot);
    }
}
BENCHMARK(BM_AppGridResetAndPaint)->Arg(2000)->Unit(benchmark::kMillisecond);

// A versions table built for the selected app, refreshed and painted.
void BM_VersionsTableFirstPaint(benchmark::State &state)
{
    SourceStore store;
    store.update([&](Source &s) { s = bench::makeBigSource(1, int(state.range(0))); });
    store.setSelection(Selection::app(store.source().apps.front().id));
    for (auto _ : state) {
        VersionsTableView table(&store);
        table.refresh();
        table.resize(720, 200);
        QImage shot = table.grab().toImage();
        benchmark::DoNotOptimize(shot);
    }
}
BENCHMARK(BM_VersionsTableFirstPaint)->Arg(200)->Unit(benchmark::kMillisecond);

// A shown table after an operation that reloads all rows (a sort).
void BM_VersionsTableSortAndPaint(benchmark::State &state)
{
    SourceStore store;
    store.update([&](Source &s) { s = bench::makeBigSource(1, int(state.range(0))); });
    store.setSelection(Selection::app(store.source().apps.front().id));
    VersionsTableView table(&store);
    table.refresh();
    table.resize(720, 200);
    table.show();
    for (auto _ : state) {
        table.sortByVersion();
        QImage shot = table.grab().toImage();
        benchmark::DoNotOptimize(shot);
    }
}
BENCHMARK(BM_VersionsTableSortAndPaint)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

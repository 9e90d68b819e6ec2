// The open document at publisher scale: one committed edit until its JSON
// text is current, kept edit by edit, against writing the whole text again;
// and Save against the in-process encode it is made of.
#include "BigSource.h"

#include "AppFilter.h"
#include "AppFilterModel.h"
#include "AppListModel.h"
#include "DocumentText.h"
#include "SourceLinks.h"
#include "SourceSerializer.h"
#include "SourceStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>
#include <optional>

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

// Every link of the large source, as Check Links starts with them.
void BM_SourceLinks(benchmark::State &state)
{
    BigDocument document;
    std::size_t links = 0;
    for (auto _ : state) {
        SourceLinks collected = SourceLinks::of(document.store.source());
        links = collected.links.size();
        benchmark::DoNotOptimize(collected);
    }
    state.counters["links"] = double(links);
}
BENCHMARK(BM_SourceLinks)->Unit(benchmark::kMillisecond);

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

// The same edit with the list model the sidebar and the grid show as well.
void BM_FieldEditToTextAndList(benchmark::State &state)
{
    BigDocument document;
    DocumentText text(document.store);
    AppListModel list(&document.store);
    int n = 0;
    for (auto _ : state) {
        document.store.updateSelectedApp([&](StoreApp &app) { app.name = "Renamed " + std::to_string(++n); });
        benchmark::DoNotOptimize(text.lineCount());
    }
}
BENCHMARK(BM_FieldEditToTextAndList)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same edit as the forms make it now: one step of the history, which
// keeps the name the document had.
void BM_FieldStepToText(benchmark::State &state)
{
    BigDocument document;
    DocumentText text(document.store);
    const QUuid id = document.store.selection().appID();
    const QString name = QStringLiteral("Change Name");
    int n = 0;
    for (auto _ : state) {
        document.store.setAppField(name, id, &StoreApp::name, "Renamed " + std::to_string(++n));
        benchmark::DoNotOptimize(text.lineCount());
    }
}
BENCHMARK(BM_FieldStepToText)->Unit(benchmark::kMillisecond)->UseRealTime();

// Undoing and redoing that step until the text is current again.
void BM_UndoRedoFieldStepToText(benchmark::State &state)
{
    BigDocument document;
    DocumentText text(document.store);
    document.store.setAppField(QStringLiteral("Change Name"), document.store.selection().appID(), &StoreApp::name,
                               std::string("Renamed"));
    for (auto _ : state) {
        document.store.history().undo();
        benchmark::DoNotOptimize(text.lineCount());
        document.store.history().redo();
        benchmark::DoNotOptimize(text.lineCount());
    }
}
BENCHMARK(BM_UndoRedoFieldStepToText)->Unit(benchmark::kMillisecond)->UseRealTime();

// What 1,000 committed field edits keep in the history: the heap in use
// after them, less before, in MB, and per step in bytes. Each edit is of a
// different app and alternates between the name and the description.
void BM_HistoryMemoryOf1000FieldEdits(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<BigDocument>();
        std::vector<QUuid> ids;
        for (const StoreApp &app : document->store.source().apps) ids.push_back(app.id);
        const size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            const QUuid &id = ids[size_t(i) % ids.size()];
            if (i % 2)
                document->store.setAppField(QStringLiteral("Change Name"), id, &StoreApp::name,
                                            "Renamed app number " + std::to_string(i));
            else
                document->store.setAppField(QStringLiteral("Change Description"), id, &StoreApp::localizedDescription,
                                            "A description typed anew, a sentence or two long, for app " +
                                                std::to_string(i) + ".");
        }
        state.PauseTiming();
        const double grown = double(mallinfo2().uordblks) - double(before);
        state.counters["MB"] = grown / (1024.0 * 1024.0);
        state.counters["bytes_per_step"] = grown / 1000.0;
        document.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HistoryMemoryOf1000FieldEdits)->Unit(benchmark::kMillisecond)->Iterations(3);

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

// A field of the source, announced as touching no app (argument 0), or as an
// edit the store cannot narrow down (1), for which every app is written
// again, on several threads.
void BM_SourceEditToText(benchmark::State &state)
{
    BigDocument document;
    DocumentText text(document.store);
    const SourceChange change = state.range(0) ? SourceChange::allApps() : SourceChange::noApp();
    int n = 0;
    for (auto _ : state) {
        document.store.update([&](Source &s) { s.name = "Renamed " + std::to_string(++n); }, change);
        benchmark::DoNotOptimize(text.lineCount());
    }
}
BENCHMARK(BM_SourceEditToText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// The in-process encode Save is measured against: the whole text, held.
void BM_Encode(benchmark::State &state)
{
    BigDocument document;
    for (auto _ : state) {
        auto bytes = SourceSerializer::encode(document.store.source(), document.store.mode());
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond)->UseRealTime();

// Save: streamed to a temporary file beside the target, which is flushed to
// the disk and then replaces the target. The argument picks the folder: 0 a
// temporary folder on the disk, 1 one in memory (/dev/shm), which leaves out
// the wait for the disk.
void BM_Save(benchmark::State &state)
{
    std::optional<QTemporaryDir> folder;
    if (state.range(0)) folder.emplace(QStringLiteral("/dev/shm/vantor-bench-XXXXXX"));
    else folder.emplace();
    BigDocument document;
    const QUrl file = QUrl::fromLocalFile(folder->filePath(QStringLiteral("source.json")));
    if (!document.store.saveAs(file)) state.SkipWithError("could not save");
    for (auto _ : state) {
        auto saved = document.store.save();
        benchmark::DoNotOptimize(saved);
    }
}
BENCHMARK(BM_Save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening the file into a new document, which the window then shows; Arg 1
// also makes the document's kept text, as the JSON preview does.
void BM_Load(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("source.json"));
    {
        QFile file(path);
        const std::string text = SourceSerializer::encode(bench::makeBigSource(), AppMode::Wend).value();
        if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()))
            state.SkipWithError("could not write the source");
    }
    for (auto _ : state) {
        auto store = std::make_unique<SourceStore>();
        auto loaded = store->load(QUrl::fromLocalFile(path));
        benchmark::DoNotOptimize(loaded);
        std::optional<DocumentText> text;
        if (state.range(0)) benchmark::DoNotOptimize(text.emplace(*store).size());
        state.PauseTiming(); // closing the document is not part of opening it
        text.reset();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Load)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One keystroke in the app filter over 2,000 apps, the rows filtered again:
// "App 1" (1,111 apps) and "App 17" (111) in turn. Arg 1 edits an app
// before each keystroke, so that its search text is folded again.
void BM_AppFilterKeystroke(benchmark::State &state)
{
    SourceStore store;
    store.update([](Source &s) { s = bench::makeBigSource(2000, 20); });
    AppListModel apps(&store);
    AppFilter &filter = AppFilter::of(store);
    AppFilterModel filtered(&apps, filter);
    filter.setText(QStringLiteral("App 1"));
    bool longer = true;
    for (auto _ : state) {
        if (state.range(0)) {
            state.PauseTiming();
            store.update([](Source &s) { s.apps[1000].name += 'x'; });
            state.ResumeTiming();
        }
        filter.setText(longer ? QStringLiteral("App 17") : QStringLiteral("App 1"));
        longer = !longer;
        benchmark::DoNotOptimize(filtered.rowCount());
    }
    state.SetLabel(std::to_string(filtered.shownAppCount()) + " apps shown last");
}
BENCHMARK(BM_AppFilterKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The first keystroke after a change of the list of apps: every search text
// is folded again.
void BM_AppFilterAfterReset(benchmark::State &state)
{
    SourceStore store;
    store.update([](Source &s) { s = bench::makeBigSource(2000, 20); });
    AppListModel apps(&store);
    AppFilter &filter = AppFilter::of(store);
    AppFilterModel filtered(&apps, filter);
    for (auto _ : state) {
        state.PauseTiming();
        filter.setText(QString());
        store.update([](Source &s) { std::swap(s.apps.front(), s.apps.back()); });
        state.ResumeTiming();
        filter.setText(QStringLiteral("bench dev"));
        benchmark::DoNotOptimize(filtered.rowCount());
    }
}
BENCHMARK(BM_AppFilterAfterReset)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

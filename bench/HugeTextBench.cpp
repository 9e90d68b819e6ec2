// The app form when an app carries one enormous unbroken word, as a hostile
// or broken source may: opening the form, a keystroke in that text, and
// opening a version cell's editor on it.
#include "BoundTextArea.h"
#include "BoundTextField.h"
#include "SourceStore.h"
#include "VersionsTableView.h"
#include "WendModeEditor.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace vantor;

namespace {

enum class HugeField { Description, Name, DownloadURL };

// A store of one app whose description, name or one version's download URL
// is `bytes` letters without a space, with that app selected.
std::unique_ptr<SourceStore> hugeStore(HugeField field, size_t bytes)
{
    auto store = std::make_unique<SourceStore>();
    store->update([&](Source &s) {
        s.name = "Hostile";
        StoreApp app = StoreApp::makeNew();
        app.name = "Long";
        app.bundleIdentifier = "com.example.long";
        std::string word(bytes, 'a');
        for (size_t i = 0; i < bytes; i += 7) word[i] = char('a' + i % 26);
        switch (field) {
        case HugeField::Description: app.localizedDescription = std::move(word); break;
        case HugeField::Name: app.name = std::move(word); break;
        case HugeField::DownloadURL: app.versions.front().downloadURL = std::move(word); break;
        }
        s.apps.push_back(std::move(app));
    });
    store->setSelection(Selection::app(store->source().apps.front().id));
    return store;
}

// Paints what is pending, as the event loop would before the user sees it.
void paintPending(QWidget &form)
{
    QApplication::processEvents();
    form.repaint();
    QApplication::processEvents();
}

// Arg: the length of the word in KiB.
void BM_OpenFormWithHugeWord(benchmark::State &state, HugeField field)
{
    auto store = hugeStore(field, size_t(state.range(0)) * 1024);
    for (auto _ : state) {
        WendModeEditor form(*store);
        form.resize(520, 900);
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("the form was never shown");
        paintPending(form);
        state.PauseTiming();
        form.hide();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_OpenFormWithHugeWord, Description, HugeField::Description)
    ->Arg(128)->Arg(512)->Arg(50 * 1024)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_OpenFormWithHugeWord, Name, HugeField::Name)
    ->Arg(128)->Arg(512)->Arg(50 * 1024)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One letter typed at the end of the huge word, until the form has painted it.
void BM_KeystrokeInHugeWord(benchmark::State &state, HugeField field)
{
    auto store = hugeStore(field, size_t(state.range(0)) * 1024);
    WendModeEditor form(*store);
    form.resize(520, 900);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("the form was never shown");
    paintPending(form);
    QWidget *target = nullptr;
    if (field == HugeField::Description) {
        for (BoundTextArea *area : form.findChildren<BoundTextArea *>())
            if (area->textView()->accessibleName() == QStringLiteral("Description")) target = area->textView();
    } else {
        for (BoundTextField *line : form.findChildren<BoundTextField *>())
            if (line->accessibleName() == QStringLiteral("Name") && line->text().size() > 1000) target = line;
    }
    if (!target) {
        state.SkipWithError("no field holds the word");
        return;
    }
    target->setFocus();
    QTest::keyClick(target, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_End);
    paintPending(form);
    for (auto _ : state) {
        QTest::keyClick(target, Qt::Key_X);
        paintPending(form);
    }
}
BENCHMARK_CAPTURE(BM_KeystrokeInHugeWord, Description, HugeField::Description)
    ->Arg(128)->Arg(50 * 1024)->Unit(benchmark::kMillisecond)->UseRealTime();
// A name up to BoundTextField::longestEditable (64 Ki units) is edited in
// place; a longer one is held, and the keystroke meets a read-only field.
BENCHMARK_CAPTURE(BM_KeystrokeInHugeWord, Name, HugeField::Name)
    ->Arg(64)->Arg(128)->Arg(50 * 1024)->Unit(benchmark::kMillisecond)->UseRealTime();

// A double-click's worth: the editor of the download URL cell opened, shown
// and painted, with the value in it (a value past
// BoundTextField::longestEditable held, its beginning shown).
void BM_OpenCellEditorOnHugeURL(benchmark::State &state)
{
    auto store = hugeStore(HugeField::DownloadURL, size_t(state.range(0)) * 1024);
    VersionsTableView view(store.get());
    view.refresh();
    view.resize(700, 200);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) state.SkipWithError("the table was never shown");
    paintPending(view);
    QTableView *table = view.tableView();
    const QModelIndex cell = table->model()->index(0, 4);
    for (auto _ : state) {
        table->setCurrentIndex(cell);
        table->edit(cell);
        QWidget *editor = QApplication::focusWidget();
        if (!editor || editor == table) {
            state.SkipWithError("no editor opened");
            break;
        }
        paintPending(view);
        state.PauseTiming();
        QTest::keyClick(editor, Qt::Key_Escape);
        paintPending(view);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenCellEditorOnHugeURL)->Arg(64)->Arg(50 * 1024)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

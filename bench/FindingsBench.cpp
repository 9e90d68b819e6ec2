// Validate and the Findings dock at publisher scale (2,000 apps × 20
// versions, each app without an icon and a developer name: 4,000 findings),
// on the offscreen platform.
#include "BigSource.h"

#include "DialogPrompter.h"
#include "DocumentWindow.h"
#include "FindingsModel.h"
#include "FindingsPanel.h"
#include "Preferences.h"
#include "SourceStore.h"
#include "Validator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

using namespace vantor;

namespace {

std::unique_ptr<SourceStore> storeWithFindings()
{
    auto store = std::make_unique<SourceStore>();
    store->update([](Source &s) {
        s = bench::makeBigSource();
        for (StoreApp &app : s.apps) {
            app.iconURL.clear();
            app.developerName.clear();
        }
    });
    store->setMode(AppMode::Wend);
    return store;
}

// The validator alone, and the rows the panel makes of its findings.
void BM_ValidatorPlacedFindings(benchmark::State &state)
{
    auto store = storeWithFindings();
    for (auto _ : state)
        benchmark::DoNotOptimize(Validator::placedFindings(store->source(), store->mode(), Preferences::sourceDirectoryHost()));
}
BENCHMARK(BM_ValidatorPlacedFindings)->Unit(benchmark::kMillisecond);

void BM_FindingsRows(benchmark::State &state)
{
    auto store = storeWithFindings();
    for (auto _ : state)
        benchmark::DoNotOptimize(FindingsModel::findingsOf(*store));
}
BENCHMARK(BM_FindingsRows)->Unit(benchmark::kMillisecond);

// Closes each alert as soon as it is on the screen, noting how long after
// `clock` started it appeared.
class AlertCloser : public QObject {
public:
    QElapsedTimer clock;
    qint64 shownAfterNs = -1;

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(object)) {
                shownAfterNs = clock.nsecsElapsed();
                QTimer::singleShot(0, box, [box] { box->done(0); });
            }
        }
        return false;
    }
};

// From pressing Validate until its alert is on the screen.
void BM_ValidateAlertAtFourThousandFindings(benchmark::State &state)
{
    Preferences::setSuppressGuidedSetup(true);
    DocumentWindow window(storeWithFindings());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("the window was never shown");
    DialogPrompter dialogs;
    Prompter::setCurrent(&dialogs);
    AlertCloser closer;
    qApp->installEventFilter(&closer);
    for (auto _ : state) {
        closer.shownAfterNs = -1;
        closer.clock.start();
        window.validate();
        if (closer.shownAfterNs < 0) {
            state.SkipWithError("no alert was shown");
            break;
        }
        state.SetIterationTime(double(closer.shownAfterNs) / 1e9);
    }
    qApp->removeEventFilter(&closer);
    Prompter::setCurrent(nullptr);
    state.counters["findings"] = double(window.findingsPanel()->model()->rowCount());
}
BENCHMARK(BM_ValidateAlertAtFourThousandFindings)->Unit(benchmark::kMillisecond)->UseManualTime();

// One committed edit that mends a finding, until the panel's list no longer
// shows it: the findings computed again and only the changed rows replaced.
void BM_FindingsAfterAnEdit(benchmark::State &state)
{
    auto store = storeWithFindings();
    FindingsPanel panel(*store);
    panel.resize(900, 300);
    panel.show();
    if (!QTest::qWaitForWindowExposed(&panel)) state.SkipWithError("the panel was never shown");
    FindingsModel *model = panel.model();
    bool mended = false;
    for (auto _ : state) {
        mended = !mended;
        const QUuid id = store->source().apps[1000].id;
        store->update([&](Source &s) { s.apps[1000].iconURL = mended ? "https://example.org/i.png" : ""; },
                      SourceChange::oneApp(id));
        model->refresh();
        QApplication::processEvents();
    }
    state.counters["findings"] = double(model->rowCount());
}
BENCHMARK(BM_FindingsAfterAnEdit)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

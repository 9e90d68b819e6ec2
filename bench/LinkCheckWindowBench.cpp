// Check Links in a document window at publisher scale: 2,000 apps × 20
// versions, every address pointing at one of eight loopback servers (one
// thread each) that answer at once, every version's download with 404 — so
// 40,000 findings arrive while the check runs. Measured: the whole check,
// and the longest time the window's event loop was held up meanwhile (a
// timer every 2 ms notes the gaps), on the offscreen platform.
#include "BigSource.h"
#include "WebServer.h"

#include "DocumentWindow.h"
#include "FindingsModel.h"
#include "FindingsPanel.h"
#include "LinkCheck.h"

#include <QDockWidget>
#include "Preferences.h"
#include "SourceStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>
#include <cstdio>

using namespace vantor;
using namespace vantor::test;

namespace {

void BM_CheckLinksInTheWindow(benchmark::State &state)
{
    std::vector<std::unique_ptr<WebServer>> servers;
    for (int h = 1; h <= 8; ++h) {
        WebServer::Options options;
        options.address = QHostAddress(QStringLiteral("127.0.0.%1").arg(h));
        servers.push_back(std::make_unique<WebServer>(
            [](const WebRequest &request) {
                return request.path.endsWith(".ipa") ? WebAnswer::of(404) : WebAnswer::of(200, "image/png");
            },
            options));
    }
    // The generated source's host, replaced by the servers in turn.
    const std::string host = "https://bench.example.org";
    std::size_t turn = 0;
    const auto local = [&](std::string &address) {
        if (address.rfind(host, 0) != 0) return;
        const QUrl server = servers[turn++ % servers.size()]->url(QStringLiteral("/"));
        address.replace(0, host.size() + 1, server.toString().toStdString());
    };
    auto store = std::make_unique<SourceStore>();
    store->update([&](Source &s) {
        s = bench::makeBigSource();
        if (s.website) local(*s.website);
        for (StoreApp &app : s.apps) {
            local(app.iconURL);
            for (AppVersion &version : app.versions) local(version.downloadURL);
            app.screenshots.reset();
        }
        s.news.reset();
    });
    Preferences::setSuppressGuidedSetup(true);
    DocumentWindow window(std::move(store));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("the window was never shown");
    LinkCheck *check = window.findingsPanel()->linkCheck();
    // The dock is open already: what is measured is the check, not the
    // dock's first showing.
    window.findingsDock()->show();
    QTest::qWait(200);

    qint64 longestGapNs = 0;
    for (auto _ : state) {
        QElapsedTimer clock, sinceTick;
        QTimer tick;
        tick.setInterval(2);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestGapNs = std::max(longestGapNs, sinceTick.nsecsElapsed());
            if (sinceTick.nsecsElapsed() > 30000000) fprintf(stderr, "gap %lld ms at %lld ms\n", sinceTick.nsecsElapsed() / 1000000, clock.elapsed());
            sinceTick.restart();
        });
        QEventLoop loop;
        QObject::connect(check, &LinkCheck::finished, &loop, &QEventLoop::quit);
        clock.start();
        sinceTick.start();
        tick.start();
        window.checkLinks();
        loop.exec();
        tick.stop();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["addresses"] = check->addressesTotal();
    state.counters["links"] = check->linksChecked();
    state.counters["broken"] = check->linksBroken();
    state.counters["findings"] = window.findingsPanel()->model()->rowCount();
    state.counters["longest_stall_ms"] = double(longestGapNs) / 1e6;
}
BENCHMARK(BM_CheckLinksInTheWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace

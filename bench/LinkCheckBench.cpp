// The link checker asking 2,000 distinct addresses of servers on loopback
// hosts (127.0.0.1 to 127.0.0.N, one server and thread each) that each take
// a fixed time to answer. The counters show the limits held, counted by the
// servers themselves: no more than 8 requests at once in all and 2 to one
// host; and the time is close to what those limits allow, (links ÷ requests
// at once) × the delay, where requests at once is min(8, 2 × hosts).
#include "LinkChecker.h"
#include "WebServer.h"

#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace vantor;
using namespace vantor::test;

namespace {

constexpr int linkCount = 2000;

void BM_CheckLinks(benchmark::State &state)
{
    const int hostCount = static_cast<int>(state.range(0));
    const int delayMs = static_cast<int>(state.range(1));
    auto meter = std::make_shared<InFlightMeter>();
    std::vector<std::unique_ptr<WebServer>> servers;
    for (int h = 1; h <= hostCount; ++h) {
        WebServer::Options options;
        options.address = QHostAddress(QStringLiteral("127.0.0.%1").arg(h));
        options.sharedMeter = meter;
        servers.push_back(std::make_unique<WebServer>(
            [delayMs](const WebRequest &) { return WebAnswer::of(200, "image/png", delayMs); }, options));
        if (!servers.back()->isListening()) {
            state.SkipWithError("cannot listen on a loopback address");
            return;
        }
    }
    std::vector<std::string> addresses;
    for (int i = 0; i < linkCount; ++i)
        addresses.push_back(servers[static_cast<std::size_t>(i % hostCount)]
                                ->url(QStringLiteral("/icon-%1.png").arg(i))
                                .toString()
                                .toStdString());

    int broken = 0;
    for (auto _ : state) {
        LinkChecker checker;
        QEventLoop loop;
        QObject::connect(&checker, &LinkChecker::finished, &loop, &QEventLoop::quit);
        checker.start(addresses);
        loop.exec();
        for (int i = 0; i < checker.total(); ++i)
            broken += checker.outcome(i).broken() ? 1 : 0;
    }
    int mostPerHost = 0;
    for (const auto &server : servers)
        mostPerHost = std::max(mostPerHost, server->meter().most.load());
    const int atOnce = std::min(8, 2 * hostCount);
    state.counters["links"] = linkCount;
    state.counters["max_in_flight"] = meter->most.load();
    state.counters["max_per_host"] = mostPerHost;
    state.counters["broken"] = broken;
    const double expectedMs = double(linkCount) / atOnce * delayMs;
    state.counters["expected_ms"] = expectedMs;
    // The real time divided by the expected one.
    state.counters["total_over_expected"] = benchmark::Counter(expectedMs / 1000.0, benchmark::Counter::Flags(benchmark::Counter::kIsRate | benchmark::Counter::kInvert));
}

// 8 hosts: the limit of 8 at once binds; 2 hosts: the limit of 2 per host.
BENCHMARK(BM_CheckLinks)
    ->ArgNames({"hosts", "delay_ms"})
    ->Args({8, 10})
    ->Args({8, 40})
    ->Args({2, 10})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

// Peak memory of FileDownloader while it fetches a large body from a local
// server that produces the bytes on the fly. The counters report how far the
// process's resident set rose above its level before the download; it must
// stay a small fraction of the download's size. A hosted source is fetched
// into memory instead: its rise is about the body itself.
#include "LocalHttpServer.h"
#include "SyntheticPayload.h"
#include "FileDownloader.h"
#include "HostedSourceFetcher.h"

#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
long statusKilobytes(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

// Resets the high-water mark to the current resident set (Linux 4.0+).
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_DownloadPeakMemory(benchmark::State &state)
{
    const qint64 size = state.range(0) * 1024 * 1024;
    vantor::LocalHttpServer server([size](const vantor::HttpRequest &) {
        vantor::HttpResponse response;
        response.produce = [](qint64 offset, qint64 n) { return vantor::SyntheticPayload::piece(offset, n); };
        response.streamLength = size;
        return response;
    });
    if (!server.listen()) {
        state.SkipWithError("cannot listen on 127.0.0.1");
        return;
    }
    QTemporaryDir dir; // under $TMPDIR
    const QString destination = dir.filePath(QStringLiteral("payload.bin"));

    long worstRiseKb = 0;
    for (auto _ : state) {
        QFile::remove(destination);
        resetPeak();
        const long before = statusKilobytes("VmRSS");
        bool ok = false;
        QEventLoop loop;
        vantor::FileDownloader::download(
            QNetworkRequest(server.url(QStringLiteral("/payload"))), destination, [](double) {}, &loop,
            [&](vantor::Result<vantor::Done, vantor::FileDownloadError> result) {
                ok = result.ok();
                loop.quit();
            });
        loop.exec();
        const long peak = statusKilobytes("VmHWM");
        if (!ok || QFile(destination).size() != size) {
            state.SkipWithError("download failed");
            break;
        }
        worstRiseKb = std::max(worstRiseKb, peak - before);
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["download_MB"] = double(state.range(0));
    state.counters["peak_rise_MB"] = double(worstRiseKb) / 1024.0;
}
BENCHMARK(BM_DownloadPeakMemory)->Arg(18)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// A source fetched into memory, announced with its length (range(1) = 1) or
// sent to the connection's end without one.
void BM_HostedSourcePeakMemory(benchmark::State &state)
{
    const qint64 size = state.range(0) * 1024 * 1024;
    const bool announced = state.range(1) != 0;
    vantor::LocalHttpServer server([size, announced](const vantor::HttpRequest &) {
        vantor::HttpResponse response;
        response.produce = [](qint64 offset, qint64 n) {
            QByteArray piece = vantor::SyntheticPayload::piece(offset, n);
            if (offset == 0 && !piece.isEmpty()) piece[0] = '[';
            return piece;
        };
        response.streamLength = size;
        response.announceLength = announced;
        return response;
    });
    if (!server.listen()) {
        state.SkipWithError("cannot listen on 127.0.0.1");
        return;
    }
    long worstRiseKb = 0;
    for (auto _ : state) {
        resetPeak();
        const long before = statusKilobytes("VmRSS");
        qint64 received = -1;
        QEventLoop loop;
        QObject context;
        vantor::HostedSourceFetcher::fetch(
            server.url(QStringLiteral("/source.json")), &context,
            [&](vantor::Result<std::string, vantor::HostedSourceError> result) {
                received = result ? qint64(result->size()) : -1;
                loop.quit();
            });
        loop.exec();
        const long peak = statusKilobytes("VmHWM");
        if (received != size) {
            state.SkipWithError("download failed");
            break;
        }
        worstRiseKb = std::max(worstRiseKb, peak - before);
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["download_MB"] = double(state.range(0));
    state.counters["peak_rise_MB"] = double(worstRiseKb) / 1024.0;
}
BENCHMARK(BM_HostedSourcePeakMemory)
    ->ArgsProduct({{18, 300}, {1, 0}})
    ->ArgNames({"MB", "length"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace

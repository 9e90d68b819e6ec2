// Reading and writing a large source in process.
#include "BigSource.h"

#include "SourceSerializer.h"

#include <benchmark/benchmark.h>

using namespace vantor;

namespace {

const std::string &bigText()
{
    static const std::string text = SourceSerializer::encode(bench::makeBigSource(), AppMode::Wend).value();
    return text;
}

void BM_Decode(benchmark::State &state)
{
    const std::string &text = bigText();
    for (auto _ : state) {
        auto decoded = SourceSerializer::decode(std::string_view(text));
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Encode(benchmark::State &state)
{
    static const Source source = SourceSerializer::decode(bigText()).value().source;
    for (auto _ : state) {
        auto text = SourceSerializer::encode(source, AppMode::Wend);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bigText().size()));
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);

// What vantor-cli format does: read and write in one pass, apps on threads.
void BM_Reformat(benchmark::State &state)
{
    std::string padded = bigText();
    padded.reserve(padded.size() + SourceSerializer::decodePadding);
    for (auto _ : state) {
        size_t written = 0;
        auto done = SourceSerializer::reformatPadded(padded, std::nullopt,
                                                     [&](std::string_view piece) { written += piece.size(); });
        benchmark::DoNotOptimize(done);
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(padded.size()));
}
BENCHMARK(BM_Reformat)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

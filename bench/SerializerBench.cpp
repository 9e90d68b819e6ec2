// Reading and writing a large source in process.
#include "BigSource.h"

#include "model/SourceSerializer.h"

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
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);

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

} // namespace

BENCHMARK_MAIN();

// Reading and writing a large source in process.
#include "BigSource.h"

#include "SourceRepairer.h"
#include "SourceSerializer.h"

#include <benchmark/benchmark.h>

using namespace vantor;

namespace {

const std::string &bigText()
{
    // Built on the first call and shared by the benchmarks here, which is why each of them calls
    // it before its timed loop.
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
    // Static because the library may call this function several times while it settles the
    // iteration count; the decoding is then done once, outside the timing.
    static const Source source = SourceSerializer::decode(bigText()).value().source;
    for (auto _ : state) {
        auto text = SourceSerializer::encode(source, AppMode::Wend);
        benchmark::DoNotOptimize(text);
    }
    // The rate is based on the text the source was decoded from, not on what encode returned.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bigText().size()));
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);

// What vantor-cli format does: read and write in one pass, apps on threads.
void BM_Reformat(benchmark::State &state)
{
    std::string padded = bigText();
    // Reserving adds capacity but leaves size() alone, so the padding is not counted in the bytes
    // processed below. It may move the buffer, so it comes before the text is handed over.
    padded.reserve(padded.size() + SourceSerializer::decodePadding);
    for (auto _ : state) {
        size_t written = 0;
        // The callback only adds up the piece sizes, so the time holds no cost of gathering or
        // storing the output.
        auto done = SourceSerializer::reformatPadded(padded, std::nullopt,
                                                     [&](std::string_view piece) { written += piece.size(); });
        benchmark::DoNotOptimize(done);
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(padded.size()));
}
BENCHMARK(BM_Reformat)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening an older file with repairs: the large source without any version's
// buildVersion, so that the strict read fails and every version is mended.
void BM_DecodeWithRepairs(benchmark::State &state)
{
    static const std::string text = [] {
        std::string kept;
        kept.reserve(bigText().size());
        size_t start = 0;
        while (start < bigText().size()) {
            size_t end = bigText().find('\n', start);
            // The line keeps its newline, and a last line without one runs to the end: "a\nb"
            // gives 0 to 2, then 2 to 3, and the loop stops.
            end = end == std::string::npos ? bigText().size() : end + 1;
            const std::string_view line(bigText().data() + start, end - start);
            // Whole lines are dropped, which relies on the encoder putting this key on a line of
            // its own with one space after the colon.
            if (line.find("\"buildVersion\": ") == std::string_view::npos) kept.append(line);
            start = end;
        }
        return kept;
    }();
    size_t repairs = 0;
    for (auto _ : state) {
        auto repaired = SourceRepairer::decode(text);
        if (!repaired) {
            state.SkipWithError(repaired.error().message().c_str());
            break;
        }
        // Overwritten rather than summed, so the counter shows the repairs of one pass however
        // many iterations run.
        repairs = repaired->repairs.size();
        benchmark::DoNotOptimize(repaired);
    }
    state.counters["repairs"] = double(repairs);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_DecodeWithRepairs)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

#pragma once

#include <QThreadPool>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <latch>
#include <vector>

namespace vantor {

// How many chunks forEachChunk splits `count` items into: one per core (at
// most eight), each with at least `minPerChunk` items.
inline size_t chunkCount(size_t count, size_t minPerChunk)
{
    size_t cores = size_t(std::max(1, QThreadPool::globalInstance()->maxThreadCount()));
    return std::max<size_t>(1, std::min<size_t>({cores, 8, count / std::max<size_t>(minPerChunk, 1)}));
}

// Runs work(begin, end, chunk) over [0, count) split into contiguous chunks,
// on the shared thread pool when the count is large, and returns when all are
// done. Used inside one synchronous call (reading or writing a large source),
// so callers see no threads. The first chunk's exception, in chunk order, is
// rethrown; the others are dropped.
template <typename Work>
void forEachChunk(size_t count, size_t minPerChunk, Work &&work)
{
    size_t chunks = chunkCount(count, minPerChunk);
    if (chunks <= 1) {
        work(size_t(0), count, size_t(0));
        return;
    }
    std::vector<std::exception_ptr> errors(chunks);
    std::latch done(std::ptrdiff_t(chunks - 1));
    auto run = [&](size_t chunk) {
        size_t begin = count * chunk / chunks, end = count * (chunk + 1) / chunks;
        try {
            work(begin, end, chunk);
        } catch (...) {
            errors[chunk] = std::current_exception();
        }
    };
    // Pool threads live on between calls, so their memory arenas stay warm.
    for (size_t chunk = 1; chunk < chunks; ++chunk) {
        QThreadPool::globalInstance()->start([&run, &done, chunk] {
            run(chunk);
            done.count_down();
        });
    }
    run(0);
    done.wait();
    for (const std::exception_ptr &error : errors) {
        if (error) std::rethrow_exception(error);
    }
}

} // namespace vantor

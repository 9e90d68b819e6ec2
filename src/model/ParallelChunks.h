#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <system_error>
#include <thread>
#include <vector>

namespace vantor {

// How many chunks forEachChunk splits `count` items into: one per core (at
// most `maxChunks`), each with at least `minPerChunk` items.
inline size_t chunkCount(size_t count, size_t minPerChunk, size_t maxChunks = 8)
{
    size_t cores = std::max<size_t>(1, std::thread::hardware_concurrency());
    return std::max<size_t>(1, std::min<size_t>({cores, maxChunks, count / std::max<size_t>(minPerChunk, 1)}));
}

// glibc grows the heap of a thread's own arena a page at a time, each step a
// system call that holds up the page faults of every other thread: reading a
// large source made thousands of them. One large block asked for and given
// back leaves that much room in the arena: the first may be mapped on its
// own, which raises the size up to which glibc serves blocks from the arena
// and keeps freed room in it (mallopt(3), M_MMAP_THRESHOLD), so the second is
// served from the arena and stays there, untouched, once freed.
inline void reserveThreadHeap()
{
#ifdef __GLIBC__
    constexpr size_t reserve = size_t(8) << 20;
    for (int i = 0; i < 2; ++i) {
        void *volatile block = std::malloc(reserve);
        std::free(block);
    }
#endif
}

// Runs work(begin, end, chunk) over [0, count) split into contiguous chunks,
// on several threads when the count is large, and returns when all are done.
// Used inside one synchronous call (reading a large source), so callers see
// no threads. The first chunk's exception, in chunk order, is rethrown; the
// others are dropped.
template <typename Work>
void forEachChunk(size_t count, size_t minPerChunk, Work &&work, size_t maxChunks = 8)
{
    size_t chunks = chunkCount(count, minPerChunk, maxChunks);
    if (chunks <= 1) {
        work(size_t(0), count, size_t(0));
        return;
    }
    std::vector<std::exception_ptr> errors(chunks);
    auto run = [&](size_t chunk) {
        if (chunk > 0) reserveThreadHeap();
        size_t begin = count * chunk / chunks, end = count * (chunk + 1) / chunks;
        try {
            work(begin, end, chunk);
        } catch (...) {
            errors[chunk] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(chunks - 1);
    // A thread that cannot be started (no memory for its stack, a process
    // limit) leaves its chunk and the later ones to this thread.
    size_t started = 1;
    try {
        for (; started < chunks; ++started) threads.emplace_back(run, started);
    } catch (const std::system_error &) {
    }
    run(0);
    for (size_t chunk = started; chunk < chunks; ++chunk) run(chunk);
    for (std::thread &thread : threads) thread.join();
    for (const std::exception_ptr &error : errors) {
        if (error) std::rethrow_exception(error);
    }
}

// Moves what each chunk made to the end of `into`, in chunk order.
template <typename T>
void appendChunks(std::vector<std::vector<T>> &chunks, std::vector<T> &into)
{
    if (into.empty() && chunks.size() == 1) {
        into = std::move(chunks.front());
        return;
    }
    size_t count = into.size();
    for (const std::vector<T> &chunk : chunks) count += chunk.size();
    into.reserve(count);
    for (std::vector<T> &chunk : chunks) std::move(chunk.begin(), chunk.end(), std::back_inserter(into));
}

} // namespace vantor

// Runs a function for every index 0..count-1 on up to `jobs` threads, each thread taking the
// next index as it comes free; returns once all have run.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace velmora::tools {

template <typename Function> void parallelFor(size_t count, unsigned jobs, Function function) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < count; i = next++) {
            function(i);
        }
    };
    std::vector<std::thread> threads;
    size_t threadCount = std::min<size_t>(std::max(1u, jobs), count);
    for (size_t i = 1; i < threadCount; ++i) {
        threads.emplace_back(work);
    }
    work();
    for (auto& thread : threads) {
        thread.join();
    }
}

} // namespace velmora::tools

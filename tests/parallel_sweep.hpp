// SPDX-License-Identifier: BSL-1.0
// Copyright 2026 The nlogic developers
//
// Runs a check over a range of indices on every core, in chunks, counting
// the failures and keeping the first descriptions: the driver of the
// exhaustive logics sweeps.

#ifndef NLOGIC_TESTS_PARALLEL_SWEEP_HPP
#define NLOGIC_TESTS_PARALLEL_SWEEP_HPP

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sweep {

struct Outcome {
    std::uint64_t checked = 0;
    std::uint64_t failed = 0;
};

// check(i, failure) for every i in [0, count): returns false and fills
// failure on a difference.  Prints the first differences, the count and the
// time under title, and returns the tallies.
template <class Check>
Outcome run(const char* title, std::uint64_t count, Check check) {
    constexpr std::uint64_t chunk = 1 << 16;
    const auto start = std::chrono::steady_clock::now();
    std::atomic<std::uint64_t> next{0}, failed{0};
    std::mutex report;
    std::vector<std::string> first;
    const auto work = [&] {
        std::string failure;
        for (;;) {
            const std::uint64_t begin = next.fetch_add(chunk);
            if (begin >= count) return;
            const std::uint64_t end = std::min(count, begin + chunk);
            for (std::uint64_t i = begin; i < end; ++i) {
                if (check(i, failure)) continue;
                ++failed;
                const std::lock_guard<std::mutex> lock(report);
                if (first.size() < 20) first.push_back(failure);
            }
        }
    };
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < threads; ++i) workers.emplace_back(work);
    for (std::thread& worker : workers) worker.join();
    for (const std::string& failure : first) std::printf("%s\n", failure.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %llu checked, %llu failed, on %u threads in %.1f s\n", title,
                static_cast<unsigned long long>(count), static_cast<unsigned long long>(failed.load()), threads,
                seconds);
    std::fflush(stdout);
    return Outcome{count, failed.load()};
}

}  // namespace sweep

#endif  // NLOGIC_TESTS_PARALLEL_SWEEP_HPP

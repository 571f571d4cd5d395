// Every one of the 2^32 float bit patterns through New, with the result's
// bits and every view compared with the oracle.  Spread over all cores.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "oracle.hpp"

namespace {

constexpr std::uint64_t patterns = std::uint64_t{1} << 32;
constexpr std::uint64_t chunk = std::uint64_t{1} << 22;

struct Sweep {
    std::atomic<std::uint64_t> next_chunk{0};
    std::atomic<std::uint64_t> mismatches{0};
    std::mutex report;
    std::vector<std::string> first_mismatches;

    void run() {
        for (;;) {
            const std::uint64_t begin = next_chunk.fetch_add(chunk);
            if (begin >= patterns) return;
            for (std::uint64_t b = begin; b < begin + chunk; ++b) {
                std::string difference = oracle::check_float_input(static_cast<std::uint32_t>(b), false);
                if (!difference.empty()) record(std::move(difference));
            }
        }
    }

    void record(std::string difference) {
        ++mismatches;
        const std::lock_guard<std::mutex> lock(report);
        if (first_mismatches.size() < 20) first_mismatches.push_back(std::move(difference));
    }
};

}  // namespace

int main() {
    const auto start = std::chrono::steady_clock::now();
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    Sweep sweep;
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < threads; ++i) workers.emplace_back([&sweep] { sweep.run(); });
    for (std::thread& worker : workers) worker.join();

    for (const std::string& difference : sweep.first_mismatches) std::printf("%s\n", difference.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::uint64_t failed = sweep.mismatches.load();
    std::printf("swept %llu float bit patterns on %u threads in %.0f s\n",
                static_cast<unsigned long long>(patterns), threads, seconds);
    std::printf("%llu passed, %llu failed\n", static_cast<unsigned long long>(patterns - failed),
                static_cast<unsigned long long>(failed));
    return failed == 0 ? 0 : 1;
}

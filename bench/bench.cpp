// Times each operation through the library beside the plain float code with
// the same meaning, in the same run, and ends with the ratio library / plain
// of each pair.

#include <algorithm>
#include <any>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "kernels.hpp"
#include "logics_kernels.hpp"

namespace {

constexpr std::size_t n = 4096;

struct Data {
    std::vector<float> f, g, h, k, out;
    std::vector<double> doubles, temperatures;
    std::vector<std::int32_t> ints;
    std::vector<std::int64_t> longs;
    std::vector<std::any> anys;
    std::vector<nlogic::NLogic> a, b, c, d, result;

    Data()
        : f(n), g(n), h(n), k(n), out(n), doubles(n), temperatures(n), ints(n), longs(n), anys(n), a(n), b(n), c(n), d(n), result(n) {
        std::mt19937 random(1);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (std::size_t i = 0; i < n; ++i) {
            f[i] = unit(random), g[i] = unit(random), h[i] = unit(random), k[i] = unit(random);
            doubles[i] = static_cast<double>(unit(random)) * 1.5 - 0.25;
            ints[i] = static_cast<std::int32_t>(random() % 5) - 2;
            longs[i] = static_cast<std::int64_t>(random());
            anys[i] = i % 2 ? std::any(doubles[i]) : std::any(f[i]);
            a[i] = nlogic::New(f[i]).value, b[i] = nlogic::New(g[i]).value;
            c[i] = nlogic::New(h[i]).value, d[i] = nlogic::New(k[i]).value;
        }
        // Readings to a tenth of a degree, as a thermometer gives them.
        std::mt19937 thermometer(2);
        for (double& t : temperatures) t = static_cast<double>(100 + thermometer() % 251) / 10;
    }
};

Data& data() {
    static Data shared;
    return shared;
}

template <class Kernel>
void add(const std::string& name, Kernel kernel) {
    benchmark::RegisterBenchmark(name.c_str(), [kernel](benchmark::State& state) {
        Data& x = data();
        for (auto _ : state) {
            kernel(x);
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(n));
    });
}

void register_pairs() {
    using namespace kernels;
    using benchmark::DoNotOptimize;
    add("And fold/library", [](Data& x) { DoNotOptimize(library::and_fold(x.a.data(), n)); });
    add("And fold/plain", [](Data& x) { DoNotOptimize(plain::and_fold(x.f.data(), n)); });
    add("Or fold/library", [](Data& x) { DoNotOptimize(library::or_fold(x.a.data(), n)); });
    add("Or fold/plain", [](Data& x) { DoNotOptimize(plain::or_fold(x.f.data(), n)); });
    add("And of 4/library", [](Data& x) { library::and_several(x.a.data(), x.b.data(), x.c.data(), x.d.data(), x.result.data(), n); });
    add("And of 4/plain", [](Data& x) { plain::and_several(x.f.data(), x.g.data(), x.h.data(), x.k.data(), x.out.data(), n); });
    add("Or of 4/library", [](Data& x) { library::or_several(x.a.data(), x.b.data(), x.c.data(), x.d.data(), x.result.data(), n); });
    add("Or of 4/plain", [](Data& x) { plain::or_several(x.f.data(), x.g.data(), x.h.data(), x.k.data(), x.out.data(), n); });
    add("Not/library", [](Data& x) { library::not_each(x.a.data(), x.result.data(), n); });
    add("Not/plain", [](Data& x) { plain::not_each(x.f.data(), x.out.data(), n); });
    add("Less/library", [](Data& x) { DoNotOptimize(library::count_less(x.a.data(), x.b.data(), n)); });
    add("Less/plain", [](Data& x) { DoNotOptimize(plain::count_less(x.f.data(), x.g.data(), n)); });
    add("Equal/library", [](Data& x) { DoNotOptimize(library::count_equal(x.a.data(), x.b.data(), n)); });
    add("Equal/plain", [](Data& x) { DoNotOptimize(plain::count_equal(x.f.data(), x.g.data(), n)); });
    add("Bool/library", [](Data& x) { DoNotOptimize(library::count_true(x.a.data(), n)); });
    add("Bool/plain", [](Data& x) { DoNotOptimize(plain::count_true(x.f.data(), n)); });
    add("Float/library", [](Data& x) { DoNotOptimize(library::sum_float(x.a.data(), n)); });
    add("Float/plain", [](Data& x) { DoNotOptimize(plain::sum_float(x.f.data(), n)); });
    add("New float/library", [](Data& x) { library::new_from_float(x.f.data(), x.result.data(), n); });
    add("New float/plain", [](Data& x) { plain::new_from_float(x.f.data(), x.out.data(), n); });
    add("New double/library", [](Data& x) { library::new_from_double(x.doubles.data(), x.result.data(), n); });
    add("New double/plain", [](Data& x) { plain::new_from_double(x.doubles.data(), x.out.data(), n); });
    add("New int32/library", [](Data& x) { library::new_from_int32(x.ints.data(), x.result.data(), n); });
    add("New int32/plain", [](Data& x) { plain::new_from_int32(x.ints.data(), x.out.data(), n); });
    add("New std::any/library", [](Data& x) { library::new_from_any(x.anys.data(), x.result.data(), n); });
    add("New std::any/plain", [](Data& x) { plain::new_from_any(x.anys.data(), x.out.data(), n); });
    add("New rejected/library", [](Data& x) { DoNotOptimize(library::new_rejected(x.longs.data(), n)); });
    add("New rejected/plain", [](Data& x) { DoNotOptimize(plain::new_rejected(x.longs.data(), n)); });
    add("String/library", [](Data& x) { DoNotOptimize(library::string_length(x.a.data(), n)); });
    add("String/snprintf", [](Data& x) { DoNotOptimize(plain::string_length_snprintf(x.f.data(), n)); });
    add("String/to_chars", [](Data& x) { DoNotOptimize(plain::string_length_to_chars(x.f.data(), n)); });
    add("Rising/library", [](Data& x) { library::rising_each(15, 25, x.temperatures.data(), x.result.data(), n); });
    add("Rising/plain", [](Data& x) { plain::rising_each(15, 25, x.temperatures.data(), x.out.data(), n); });
    add("Trapezoid/library", [](Data& x) { library::trapezoid_each(12, 18, 24, 30, x.temperatures.data(), x.result.data(), n); });
    add("Trapezoid/plain", [](Data& x) { plain::trapezoid_each(12, 18, 24, 30, x.temperatures.data(), x.out.data(), n); });

    for (std::size_t k = 0; k < binary_logic_kernel_count; ++k) {
        const BinaryKernel& kernel = binary_logic_kernels[k];
        add(std::string(kernel.name) + "/library", [&kernel](Data& x) { kernel.library(x.a.data(), x.b.data(), x.result.data(), n); });
        add(std::string(kernel.name) + "/plain", [&kernel](Data& x) { kernel.plain(x.f.data(), x.g.data(), x.out.data(), n); });
    }
    for (std::size_t k = 0; k < unary_logic_kernel_count; ++k) {
        const UnaryKernel& kernel = unary_logic_kernels[k];
        add(std::string(kernel.name) + "/library", [&kernel](Data& x) { kernel.library(x.a.data(), x.result.data(), n); });
        add(std::string(kernel.name) + "/plain", [&kernel](Data& x) { kernel.plain(x.f.data(), x.out.data(), n); });
    }
}

// The console report, then the ratio library / other of each pair.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            const std::string name = run.benchmark_name();
            const std::size_t slash = name.find('/');
            times_[name.substr(0, slash)][name.substr(slash + 1)] = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-22s %-10s %s\n", "operation", "versus", "time ratio library / versus");
        for (const auto& [operation, versions] : times_) {
            const auto library = versions.find("library");
            if (library == versions.end()) continue;
            for (const auto& [version, time] : versions) {
                if (version == "library" || time <= 0) continue;
                std::printf("%-22s %-10s %.2f\n", operation.c_str(), version.c_str(), library->second / time);
            }
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    register_pairs();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

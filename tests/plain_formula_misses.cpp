// How often the plain float formula a user would write misses the nearest
// float, measured with the exact oracle on a fixed random sample, printed
// as a Markdown table; the library's own misses on the same sample are
// counted too, and must be 0 (the exit status says whether they are).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "exact_oracle.hpp"
#include "logics_oracle.hpp"

namespace {

using logics_oracle::binaries;
using logics_oracle::hedges;

// The plain single-precision formulas, in the order of the oracle's tables.
// Exact float comparisons are what these formulas are.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfloat-equal"
#endif
struct PlainBinary {
    const char* formula;
    float (*compute)(float, float);
};

const PlainBinary plain_binaries[] = {
    {"`a <= b ? 1 : b`", [](float a, float b) { return a <= b ? 1.0f : b; }},
    {"`a * b`", [](float a, float b) { return a * b; }},
    {"`a + b - a * b`", [](float a, float b) { return a + b - a * b; }},
    {"`a <= b ? 1 : b / a`", [](float a, float b) { return a <= b ? 1.0f : b / a; }},
    {"`max(0, a + b - 1)`", [](float a, float b) { return std::max(0.0f, a + b - 1.0f); }},
    {"`min(1, a + b)`", [](float a, float b) { return std::min(1.0f, a + b); }},
    {"`min(1, 1 - a + b)`", [](float a, float b) { return std::min(1.0f, 1.0f - a + b); }},
    {"`max(a, b) == 1 ? min(a, b) : 0`", [](float a, float b) { return std::max(a, b) == 1.0f ? std::min(a, b) : 0.0f; }},
    {"`min(a, b) == 0 ? max(a, b) : 1`", [](float a, float b) { return std::min(a, b) == 0.0f ? std::max(a, b) : 1.0f; }},
    {"`a + b > 1 ? min(a, b) : 0`", [](float a, float b) { return a + b > 1.0f ? std::min(a, b) : 0.0f; }},
    {"`a + b < 1 ? max(a, b) : 1`", [](float a, float b) { return a + b < 1.0f ? std::max(a, b) : 1.0f; }},
    {"`a * b / (a + b - a * b)`", [](float a, float b) { return a == 0.0f && b == 0.0f ? 0.0f : a * b / (a + b - a * b); }},
    {"`(a + b - 2 * a * b) / (1 - a * b)`",
     [](float a, float b) { return a == 1.0f && b == 1.0f ? 1.0f : (a + b - 2.0f * a * b) / (1.0f - a * b); }},
    {"`a * b / (1 + (1 - a) * (1 - b))`", [](float a, float b) { return a * b / (1.0f + (1.0f - a) * (1.0f - b)); }},
    {"`(a + b) / (1 + a * b)`", [](float a, float b) { return (a + b) / (1.0f + a * b); }},
    {"`max(1 - a, b)`", [](float a, float b) { return std::max(1.0f - a, b); }},
    {"`1 - a + a * b`", [](float a, float b) { return 1.0f - a + a * b; }},
    {"`max(1 - a, min(a, b))`", [](float a, float b) { return std::max(1.0f - a, std::min(a, b)); }},
};

struct PlainUnary {
    const char* formula;
    float (*compute)(float);
};

const PlainUnary plain_hedges[] = {
    {"`x * x`", [](float x) { return x * x; }},
    {"`sqrt(x)`", [](float x) { return std::sqrt(x); }},
    {"`x * x * x`", [](float x) { return x * x * x; }},
    {"`x <= 0.5 ? 2 * x * x : 1 - 2 * (1 - x) * (1 - x)`",
     [](float x) { return x <= 0.5f ? 2.0f * x * x : 1.0f - 2.0f * (1.0f - x) * (1.0f - x); }},
    {"`x <= 0.5 ? sqrt(x / 2) : 1 - sqrt((1 - x) / 2)`",
     [](float x) { return x <= 0.5f ? std::sqrt(x / 2.0f) : 1.0f - std::sqrt((1.0f - x) / 2.0f); }},
};
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

static_assert(sizeof(plain_binaries) / sizeof(plain_binaries[0]) == sizeof(binaries) / sizeof(binaries[0]),
              "a plain formula for every binary operation");
static_assert(sizeof(plain_hedges) / sizeof(plain_hedges[0]) == sizeof(hedges) / sizeof(hedges[0]),
              "a plain formula for every hedge");

// The bits of a float result as the program holds it after a store.
std::uint32_t stored_bits(float x) {
    volatile float stored = x;
    return exact::bits_of(static_cast<float>(stored));
}

constexpr int sample_size = 40000;

// Two samples of floats in [0, 1]: uniform values on the grid of 2^-24,
// where most operands lie, and uniform bit patterns, which reach every
// exponent down to the subnormals.
struct Sample {
    std::vector<std::uint32_t> values, patterns;
};

Sample make_sample(std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<std::uint32_t> step(0, 1u << 24), pattern(0, 0x3f800000u);
    Sample sample;
    for (int i = 0; i < sample_size; ++i) {
        sample.values.push_back(exact::bits_of(static_cast<float>(step(random)) * 0x1p-24f));
        sample.patterns.push_back(pattern(random));
    }
    return sample;
}

void print_share(long misses) {
    std::printf(" %.2f%% |", 100.0 * static_cast<double>(misses) / sample_size);
}

}  // namespace

int main() {
    const Sample first = make_sample(2026), second = make_sample(9);
    long library_misses = 0;
    std::printf("| Operation | Plain float formula | Misses, uniform values | Misses, uniform bit patterns |\n");
    std::printf("|---|---|---:|---:|\n");
    for (std::size_t k = 0; k < sizeof(binaries) / sizeof(binaries[0]); ++k) {
        std::printf("| `%s` | %s |", binaries[k].name, plain_binaries[k].formula);
        for (const auto column : {&Sample::values, &Sample::patterns}) {
            long misses = 0;
            for (int i = 0; i < sample_size; ++i) {
                const std::uint32_t a = (first.*column)[static_cast<std::size_t>(i)];
                const std::uint32_t b = (second.*column)[static_cast<std::size_t>(i)];
                const std::uint32_t want = binaries[k].expected(exact::float_of(a), exact::float_of(b));
                if (stored_bits(plain_binaries[k].compute(exact::float_of(a), exact::float_of(b))) != want) ++misses;
                if (!logics_oracle::agrees(binaries[k], a, b)) ++library_misses;
            }
            print_share(misses);
        }
        std::printf("\n");
    }
    for (std::size_t k = 0; k < sizeof(hedges) / sizeof(hedges[0]); ++k) {
        std::printf("| `%s` | %s |", hedges[k].name, plain_hedges[k].formula);
        for (const auto column : {&Sample::values, &Sample::patterns}) {
            long misses = 0;
            for (const std::uint32_t x : first.*column) {
                if (stored_bits(plain_hedges[k].compute(exact::float_of(x))) != hedges[k].expected(exact::float_of(x))) ++misses;
                if (!logics_oracle::agrees(hedges[k], x)) ++library_misses;
            }
            print_share(misses);
        }
        std::printf("\n");
    }
    std::printf("\n%d pairs of each kind; the library missed %ld times.\n", sample_size, library_misses);
    return library_misses == 0 ? 0 : 1;
}

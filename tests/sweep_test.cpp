// A quick share of the exhaustive sweep, and the double inputs that cannot
// be swept: halfway points between floats, random doubles, boundaries.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "oracle.hpp"

namespace {

TEST(Sweep, EveryFloatOfAStridedShareOfTheBitPatterns) {
    // An odd stride reaches patterns of every sign, exponent and low bits.
    for (std::uint64_t b = 0; b < (std::uint64_t{1} << 32); b += 4093) {
        ASSERT_EQ(oracle::check_float_input(static_cast<std::uint32_t>(b)), "");
    }
}

TEST(Sweep, EveryFloatNearEachPercentageHalf) {
    // Where val * 100 lies near k + 0.5, the rounding of the product and the
    // halves-to-even rule decide the text.
    for (int k = 0; k < 100; ++k) {
        const std::uint32_t middle = oracle::bits_of(static_cast<float>((k + 0.5) / 100.0));
        for (std::uint32_t b = middle - 3000; b <= middle + 3000; ++b) {
            ASSERT_EQ(oracle::check_float_input(b), "");
        }
    }
}

TEST(Sweep, TheOracleAgreesWithTheKnownHalvesAndRoundings) {
    EXPECT_EQ(oracle::percent_by_printf(0.125f), "12%");
    EXPECT_EQ(oracle::percent_by_printf(0.375f), "38%");
    EXPECT_EQ(oracle::percent_by_printf(0.015f), "2%");
    EXPECT_EQ(oracle::percent_by_printf(-0.0f), "-0%");
    EXPECT_EQ(oracle::float_bits_of_double(0.1), oracle::bits_of(0.1f));
    EXPECT_EQ(oracle::float_bits_of_double(0x1p-150), 0u);
    EXPECT_EQ(oracle::float_bits_of_double(0x1.8p-149), 2u);
}

TEST(Sweep, DoublesHalfwayBetweenNeighbouringFloatsGoToTheEvenOne) {
    std::mt19937_64 random(20261222);
    std::uniform_int_distribution<std::uint32_t> pattern(0, 0x3f7fffffu);  // [0, 1)
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t low = pattern(random);
        const double halfway =
            (static_cast<double>(oracle::float_of(low)) + static_cast<double>(oracle::float_of(low + 1))) / 2;
        const std::uint32_t even = (low & 1) ? low + 1 : low;
        ASSERT_EQ(oracle::bits_of(nlogic::New(halfway).value), even) << std::hexfloat << halfway;
        ASSERT_EQ(oracle::check_double_input(-halfway), "");
    }
}

TEST(Sweep, RandomDoublesInAndAroundTheUnitInterval) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> around(-0.5, 1.5);
    std::uniform_int_distribution<std::uint64_t> any_bits;
    for (int i = 0; i < 200000; ++i) {
        ASSERT_EQ(oracle::check_double_input(around(random)), "");
        double arbitrary;
        const std::uint64_t b = any_bits(random);
        std::memcpy(&arbitrary, &b, sizeof arbitrary);
        ASSERT_EQ(oracle::check_double_input(arbitrary), "");
        // Tiny doubles, where the float subnormals and their rounding lie.
        ASSERT_EQ(oracle::check_double_input(std::ldexp(around(random), -140 - static_cast<int>(b % 20))), "");
    }
}

TEST(Sweep, BoundaryDoubles) {
    const double nan_with_payload = [] {
        double x;
        const std::uint64_t b = 0x7ff0000000000123u;  // signalling, payload 0x123
        std::memcpy(&x, &b, sizeof x);
        return x;
    }();
    const double boundaries[] = {
        0.0, -0.0, 1.0, -1.0, std::nextafter(1.0, 0.0), std::nextafter(1.0, 2.0), std::nextafter(-1.0, 0.0),
        std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::min(), std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(), nan_with_payload,
        -nan_with_payload, 0x1p-149, 0x1p-150, 0x1.0000000000001p-150, 0x1.8p-149, 0x1p-126, 0x1.fffffep-127,
        0x1.ffffffp-1, 0x1.fffffefffffffp-1, 0.5, 0.015, 0.995, static_cast<double>(std::numeric_limits<float>::max()),
    };
    for (const double d : boundaries) {
        EXPECT_EQ(oracle::check_double_input(d), "");
    }
}

}  // namespace

// SPDX-License-Identifier: BSL-1.0
// Copyright 2026 The nlogic developers

// Helpers shared by the tests: NaN told by its bits, and the library's
// message for a rejected input written out as a reader sees it.

#ifndef NLOGIC_TESTS_TEST_SUPPORT_HPP
#define NLOGIC_TESTS_TEST_SUPPORT_HPP

#include <cstdint>
#include <limits>
#include <string>

#include "nlogic/nlogic.hpp"
#include "oracle.hpp"

namespace test {

inline bool is_nan(nlogic::NLogic value) { return oracle::is_nan_bits(oracle::bits_of(value)); }

inline std::string rejection_message(const std::string& text) {
    return "float32ForValue(): " + text + " не является числом или логическим значением";
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr std::uint32_t positive_zero = 0x00000000u;
constexpr std::uint32_t negative_zero = 0x80000000u;
constexpr std::uint32_t one = 0x3f800000u;

}  // namespace test

#endif  // NLOGIC_TESTS_TEST_SUPPORT_HPP

// SPDX-License-Identifier: BSL-1.0
// Copyright 2026 The nlogic developers

// The bits of a float or a double and back, without undefined behaviour:
// what the tests' oracles work on.

#ifndef NLOGIC_TESTS_BITS_HPP
#define NLOGIC_TESTS_BITS_HPP

#include <cstdint>
#include <cstring>

namespace bits {

inline std::uint32_t bits_of(float x) {
    std::uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

inline float float_of(std::uint32_t b) {
    float x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

inline std::uint64_t bits_of(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

}  // namespace bits

#endif  // NLOGIC_TESTS_BITS_HPP

// SPDX-License-Identifier: BSL-1.0
// Copyright 2026 The nlogic developers

// An oracle for the library's results, computed by other means than the
// library's own code: integer arithmetic on the bits, glibc's exact printf,
// and double-precision arithmetic rounded by stores to memory.  The checks
// return a description of the first difference, or an empty string.

#ifndef NLOGIC_TESTS_ORACLE_HPP
#define NLOGIC_TESTS_ORACLE_HPP

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "nlogic/nlogic.hpp"
#include "bits.hpp"

namespace oracle {

using bits::bits_of;
using bits::float_of;

inline std::uint32_t bits_of(nlogic::NLogic value) {
    std::uint32_t b;
    std::memcpy(&b, &value, sizeof b);
    return b;
}

inline bool is_nan_bits(std::uint32_t b) { return (b & 0x7fffffffu) > 0x7f800000u; }

// The clamp into [0, 1] decided on the bits: negative numbers become +0,
// numbers above 1 become 1, NaN and -0 stay.
inline std::uint32_t clamped_bits(std::uint32_t b) {
    if (is_nan_bits(b) || b == 0x80000000u) return b;
    if (b & 0x80000000u) return 0;
    return b > 0x3f800000u ? 0x3f800000u : b;
}

// A finite double rounded to the nearest float, ties to even, by integer
// arithmetic on its significand; the result's bits.
inline std::uint32_t float_bits_of_double(double d) {
    const std::uint64_t b = bits_of(d);
    const std::uint32_t sign = static_cast<std::uint32_t>(b >> 32) & 0x80000000u;
    const int biased = static_cast<int>((b >> 52) & 0x7ff);
    std::uint64_t significand = b & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;  // d = significand * 2^exponent
    if (biased != 0) {
        significand |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    if (significand == 0) return sign;
    int length = 0;
    while (length < 64 && (significand >> length) != 0) ++length;
    // The float keeps 24 significant bits, and none below 2^-149.
    int kept_exponent = exponent + length - 24;
    if (kept_exponent < -149) kept_exponent = -149;
    const int shift = kept_exponent - exponent;
    std::uint64_t kept = 0;
    if (shift <= 0) {
        kept = significand << -shift;
    } else if (shift < 64) {
        kept = significand >> shift;
        const std::uint64_t rest = significand & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (rest > half || (rest == half && (kept & 1))) ++kept;
    }
    // kept * 2^kept_exponent, which may have carried into 2^24.
    if (kept == 0) return sign;
    if (kept >= (std::uint64_t{1} << 24)) {
        kept >>= 1;
        ++kept_exponent;
    }
    if (kept < (std::uint64_t{1} << 23)) return sign | static_cast<std::uint32_t>(kept);  // subnormal
    const std::uint32_t field = static_cast<std::uint32_t>(kept_exponent + 150);
    if (field >= 255) return sign | 0x7f800000u;
    return sign | (field << 23) | (static_cast<std::uint32_t>(kept) & 0x7fffffu);
}

// What New(double) must hold: NaN as NaN, otherwise the rounded value clamped.
inline std::uint32_t expected_bits_for_double(double d) {
    if (std::isnan(d)) return 0x7fc00000u;
    if (std::isinf(d)) return d > 0 ? 0x3f800000u : 0;
    return clamped_bits(float_bits_of_double(d));
}

// "%.0f%%" of the single-precision product, by glibc's exact printf.
inline std::string percent_by_printf(float v) {
    if (std::isnan(v)) return "NaN%";
    volatile float product = v * 100.0f;
    char text[64];
    std::snprintf(text, sizeof text, "%.0f%%", static_cast<double>(product));
    return text;
}

// v >= 0.5 decided on the bits of a clamped value.
inline bool bool_by_bits(std::uint32_t b) {
    return !is_nan_bits(b) && (b & 0x80000000u) == 0 && b >= 0x3f000000u;
}

// The exact double value of a float, built from its parts.
inline double widened_by_parts(std::uint32_t b) {
    const int biased = static_cast<int>((b >> 23) & 0xff);
    const std::uint32_t fraction = b & 0x7fffffu;
    const double magnitude = biased == 0 ? std::ldexp(static_cast<double>(fraction), -149)
                                         : std::ldexp(static_cast<double>(fraction | 0x800000u), biased - 150);
    return (b & 0x80000000u) ? -magnitude : magnitude;
}

// 1 - v in double precision, then rounded to float: the double difference is
// exact or too close to 1 to fall on a float halfway point, so the one
// rounding to float is the correctly rounded single-precision difference.
inline std::uint32_t not_by_double(float v) {
    volatile double difference = 1.0 - static_cast<double>(v);
    volatile float rounded = static_cast<float>(difference);
    return bits_of(static_cast<float>(rounded));
}

inline std::string describe_float_input(std::uint32_t b, const std::string& difference) {
    char where[32];
    std::snprintf(where, sizeof where, "float input 0x%08lx: ", static_cast<unsigned long>(b));
    return where + difference;
}

// New(float) from the bit pattern b.  When the clamp gives 0 or 1 from
// another number, only the result's bits are checked unless told otherwise:
// its views are those of 0 and 1, which are checked with those patterns.
inline std::string check_float_input(std::uint32_t b, bool views_of_clamped_too = true) {
    const nlogic::NLogic value = nlogic::New(float_of(b)).value;
    const std::uint32_t got = bits_of(value);
    const std::uint32_t want = clamped_bits(b);
    const bool nan = is_nan_bits(want);
    if (nan ? !is_nan_bits(got) : got != want) return describe_float_input(b, "New gave other bits");
    if (want != b && !nan && !views_of_clamped_too) return std::string();
    const std::string text = value.String();
    if (text != percent_by_printf(float_of(want))) return describe_float_input(b, "String() is " + text);
    if (value.Bool() != bool_by_bits(want)) return describe_float_input(b, "Bool() differs");
    const double widened = value.Float();
    if (nan ? !std::isnan(widened) : bits_of(widened) != bits_of(widened_by_parts(want)))
        return describe_float_input(b, "Float() differs");
    const std::uint32_t negated = bits_of(value.Not());
    if (nan ? !is_nan_bits(negated) : negated != not_by_double(float_of(want)))
        return describe_float_input(b, "Not() differs");
    return std::string();
}

// New(double) from d.
inline std::string check_double_input(double d) {
    const std::uint32_t got = bits_of(nlogic::New(d).value);
    const std::uint32_t want = expected_bits_for_double(d);
    if (is_nan_bits(want) ? is_nan_bits(got) : got == want) return std::string();
    char where[96];
    std::snprintf(where, sizeof where, "double input %a: New gave 0x%08lx, not 0x%08lx", d,
                  static_cast<unsigned long>(got), static_cast<unsigned long>(want));
    return where;
}

}  // namespace oracle

#endif  // NLOGIC_TESTS_ORACLE_HPP

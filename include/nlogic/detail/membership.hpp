// SPDX-License-Identifier: BSL-1.0
// Copyright 2026 The nlogic developers
//
// Internals of membership.hpp: the correctly rounded ramp and the messages
// of rejected parameters.

#ifndef NLOGIC_DETAIL_MEMBERSHIP_HPP
#define NLOGIC_DETAIL_MEMBERSHIP_HPP

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "../nlogic.hpp"
#include "exact.hpp"
#include "logics.hpp"  // detail::Access

namespace nlogic {
inline namespace NLOGIC_ABI_NAMESPACE {
namespace detail {

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfloat-equal"
#endif

inline constexpr double double_infinity = std::numeric_limits<double>::infinity();
inline constexpr double double_nan = std::numeric_limits<double>::quiet_NaN();
inline constexpr double largest_double = std::numeric_limits<double>::max();

// hi - lo rounded to double, or NaN where that overflows or either is
// infinite, so that the fast path of ramp fails its test and defers to the
// exact one.  The store rounds away x87 excess range: a width finite in a
// register but infinite in memory is NaN too.
inline double width_or_nan(double lo, double hi) noexcept {
    if (!(lo >= -largest_double && hi <= largest_double)) return double_nan;
    volatile double width = hi - lo;
    const double stored = width;
    return stored <= largest_double ? stored : double_nan;
}

// The sign of (p - q) / (hi - lo) - m, decided exactly, for finite
// arguments with lo < hi and m a midpoint between floats in [0, 1]:
// (p - q) - m (hi - lo) has that sign.  Limbs must hold its terms.
template <int Limbs>
constexpr int side_of(double p, double q, double lo, double hi, double m) noexcept {
    using Number = Dyadic<Limbs>;
    const Number midpoint(m);
    return compare(Number(p) + midpoint * Number(lo), Number(q) + midpoint * Number(hi));
}

// Limbs for any finite arguments: the terms are multiples of 2^-1224 (m of
// 2^-150, a double of 2^-1074) below 2^1026, 2250 bits.
inline constexpr int any_range_limbs = 71;
// Limbs for arguments 0 or of magnitude in [2^-64, 2^64], with m at least
// 2^-64: multiples of 2^-205 below 2^66, 271 bits.  Much quicker.
inline constexpr int near_one_limbs = 9;

constexpr bool near_one(double v) noexcept {
    const double magnitude = v < 0 ? -v : v;
    return magnitude == 0 || (magnitude >= 0x1p-64 && magnitude <= 0x1p64);
}

constexpr int side_of_midpoint(double p, double q, double lo, double hi, double m) noexcept {
    if (m >= 0x1p-64 && near_one(p) && near_one(q) && near_one(lo) && near_one(hi)) {
        return side_of<near_one_limbs>(p, q, lo, hi, m);
    }
    return side_of<any_range_limbs>(p, q, lo, hi, m);
}

// The spacing of floats in the binade of v, 0 <= v <= 1, and the binade's
// lower end: 2^-149 throughout the subnormals.
struct Binade {
    double bottom;
    double spacing;
};

constexpr Binade binade_of(double v) noexcept {
    Binade binade{1.0, 0x1p-23};
    while (binade.bottom > v && binade.spacing > 0x1p-149) {
        binade.bottom /= 2;
        binade.spacing /= 2;
    }
    return binade;
}

// The float nearest (p - q) / (hi - lo), decided exactly, for finite
// arguments with q < p and p - q < hi - lo; NaN when p or q is NaN.
// width is hi - lo as the fast path has it, NaN when that overflowed.
[[gnu::noinline]] constexpr float ramp_exactly(double p, double q, double lo, double hi, double width) noexcept {
    if (!(q < p)) return std::numeric_limits<float>::quiet_NaN();
    // An estimate within a few units in the last place of double, which
    // halving keeps in range: then every number is at least 2^969, so the
    // halves are exact.
    const double estimate = width <= largest_double ? (p - q) / width : (p / 2 - q / 2) / (hi / 2 - lo / 2);
    const double nearest = static_cast<double>(rounded(static_cast<float>(estimate)));
    // The exact value is within a few units in the last place of double of
    // the estimate, so the answer is nearest or its neighbour on the
    // estimate's side: the one on the exact value's side of the midpoint
    // between them, the even one on it.
    const Binade binade = binade_of(nearest);
    const bool odd = (static_cast<std::uint32_t>(nearest / binade.spacing) & 1) != 0;
    if (estimate > nearest) {
        const double above = nearest + binade.spacing;
        const int side = side_of_midpoint(p, q, lo, hi, nearest + binade.spacing / 2);
        if (side > 0 || (side == 0 && odd)) return static_cast<float>(above);
    } else if (estimate < nearest) {
        const double spacing = nearest == binade.bottom && binade.spacing > 0x1p-149 ? binade.spacing / 2 : binade.spacing;
        const double below = nearest - spacing;
        const int side = side_of_midpoint(p, q, lo, hi, nearest - spacing / 2);
        if (side < 0 || (side == 0 && odd)) return static_cast<float>(below);
    }
    return static_cast<float>(nearest);
}

// The float nearest (p - q) / (hi - lo) for q < p < hi - lo + q, where
// width is hi - lo rounded to double (NaN if that overflowed).  The
// quotient in double is within 3 units in the last place of the exact value,
// and within 4 when x87 evaluates it in extended precision and rounds to
// double after (or FMA contraction fuses the margin); a margin of 2^-49 of
// it covers that many times over.  If both ends of the margin round to one
// float, so does the exact value; otherwise it may lie near a midpoint
// between floats, and the exact test decides.
constexpr float ramp(double p, double q, double width, double lo, double hi) noexcept {
    const double estimate = (p - q) / width;
    const double margin = estimate * 0x1p-49;
    const float low = rounded(static_cast<float>(estimate - margin));
    const float high = rounded(static_cast<float>(estimate + margin));
    if (low == high) return low;
    return ramp_exactly(p, q, lo, hi, width);
}

// The parameter in shortest decimal, as std::to_chars writes it; every NaN
// is "nan".
inline std::string parameter_text(double parameter) {
    if (parameter != parameter) return "nan";
    char digits[32];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, parameter);
    return std::string(digits, written.ptr);
}

// The error of parameters that are not finite or not in non-decreasing
// order: "Triangle(3, 2, 1): <what is wrong>", in the language of the
// core's rejection message.
template <std::size_t count>
std::optional<Error> parameter_error(const char* name, const double (&parameters)[count]) {
    bool finite = true;
    bool ordered = true;
    for (std::size_t i = 0; i < count; ++i) {
        finite = finite && parameters[i] >= -largest_double && parameters[i] <= largest_double;
        ordered = ordered && (i == 0 || parameters[i - 1] <= parameters[i]);
    }
    if (finite && ordered) return std::nullopt;
    // " параметры должны быть конечными числами" and " параметры должны идти
    // в неубывающем порядке", in UTF-8 bytes so that no compiler's character
    // sets can change them.
    static constexpr char must_be_finite[] =
        " \xd0\xbf\xd0\xb0\xd1\x80\xd0\xb0\xd0\xbc\xd0\xb5\xd1\x82\xd1\x80\xd1\x8b"
        " \xd0\xb4\xd0\xbe\xd0\xbb\xd0\xb6\xd0\xbd\xd1\x8b \xd0\xb1\xd1\x8b\xd1\x82\xd1\x8c"
        " \xd0\xba\xd0\xbe\xd0\xbd\xd0\xb5\xd1\x87\xd0\xbd\xd1\x8b\xd0\xbc\xd0\xb8"
        " \xd1\x87\xd0\xb8\xd1\x81\xd0\xbb\xd0\xb0\xd0\xbc\xd0\xb8";
    static constexpr char must_not_decrease[] =
        " \xd0\xbf\xd0\xb0\xd1\x80\xd0\xb0\xd0\xbc\xd0\xb5\xd1\x82\xd1\x80\xd1\x8b"
        " \xd0\xb4\xd0\xbe\xd0\xbb\xd0\xb6\xd0\xbd\xd1\x8b \xd0\xb8\xd0\xb4\xd1\x82\xd0\xb8 \xd0\xb2"
        " \xd0\xbd\xd0\xb5\xd1\x83\xd0\xb1\xd1\x8b\xd0\xb2\xd0\xb0\xd1\x8e\xd1\x89\xd0\xb5\xd0\xbc"
        " \xd0\xbf\xd0\xbe\xd1\x80\xd1\x8f\xd0\xb4\xd0\xba\xd0\xb5";
    std::string message = name;
    message += '(';
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) message += ", ";
        message += parameter_text(parameters[i]);
    }
    message += "):";
    message += finite ? must_not_decrease : must_be_finite;
    return Error(std::move(message));
}

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

}  // namespace detail
}  // inline namespace NLOGIC_ABI_NAMESPACE
}  // namespace nlogic

#endif  // NLOGIC_DETAIL_MEMBERSHIP_HPP

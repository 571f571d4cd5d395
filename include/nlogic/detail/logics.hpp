// SPDX-License-Identifier: BSL-1.0
// Copyright 2026 The nlogic developers
//
// The arithmetic behind nlogic/logics.hpp: each function returns the float
// nearest the exact value of its formula, on every target.
//
// Three kinds of formula:
//  - one IEEE operation (+, -, *, /, sqrt) on floats, or a comparison on
//    exact values: correctly rounded by IEEE itself.  On x87 the operation
//    is rounded to 64 bits first, then to 24 by rounded(); that double
//    rounding cannot change a +, -, *, / or sqrt, since 64 >= 2 * 24 + 2.
//  - products of two floats, which are exact in double, and sums whose
//    exact value is a double: one rounding to float.
//  - everything else: an approximation r in double with a relative error
//    far below error_bound, fused or not, extended or not.  When both ends
//    of r's error interval round to the same float, so does the exact value
//    (rounding is monotone).  Otherwise the two ends are adjacent floats and
//    exact arithmetic tells on which side of their midpoint the value lies.

#ifndef NLOGIC_DETAIL_LOGICS_HPP
#define NLOGIC_DETAIL_LOGICS_HPP

#include <cmath>
#include <limits>
#include <type_traits>

#include "nlogic/detail/exact.hpp"
#include "nlogic/nlogic.hpp"

namespace nlogic {
inline namespace NLOGIC_ABI_NAMESPACE {
namespace detail {

struct Access {
    static constexpr float number(NLogic x) noexcept { return x.val; }
    static constexpr NLogic truth(float number) noexcept { return NLogic::exactly(number); }
};

inline constexpr float not_a_number = std::numeric_limits<float>::quiet_NaN();

constexpr bool is_nan(float x) noexcept { return !(x <= x); }

// Constant evaluation rejects arithmetic that gives a NaN (clang) or
// divides 0 by 0 (GCC): there a NaN operand is answered before any.
template <float (*Operation)(float, float) noexcept>
constexpr NLogic binary(NLogic a, NLogic b) noexcept {
    const float x = Access::number(a), y = Access::number(b);
    if (in_constant_evaluation() && (is_nan(x) || is_nan(y))) return Access::truth(not_a_number);
    return Access::truth(Operation(x, y));
}

template <float (*Operation)(float) noexcept>
constexpr NLogic unary(NLogic x) noexcept {
    const float number = Access::number(x);
    if (in_constant_evaluation() && is_nan(number)) return Access::truth(not_a_number);
    return Access::truth(Operation(number));
}

// Applies a two-operand connective left to right over two or more operands.
template <float (*Connective)(float, float) noexcept, class... Rest>
constexpr NLogic fold(NLogic a, NLogic b, Rest... rest) noexcept {
    static_assert((std::is_same_v<Rest, NLogic> && ...), "the connectives take truth values");
    const NLogic first = binary<Connective>(a, b);
    if constexpr (sizeof...(Rest) == 0) {
        return first;
    } else {
        return fold<Connective>(first, rest...);
    }
}

// Exact comparisons of floats are what this file is about.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfloat-equal"
#endif

// Room for a midpoint times a sum of products of floats: 2^1 .. 2^-450.
using Exact = Dyadic<20>;

// A relative error bound for every approximation below.  Each has at most
// eight roundings of at most 2^-53 + 2^-64 (x87 extended, then double at a
// spill), so its error is under 2^-49; the bound leaves room for the
// roundings of the bounds themselves.  A value lands in the slow path with
// a chance of about 2^-15.
inline constexpr double error_bound = 0x1p-40;

constexpr bool either_is_nan(float a, float b) noexcept { return a != a || b != b; }

// Whether the last bit of x's significand is 0; x in [0, 1].
constexpr bool has_even_significand(float x) noexcept {
    if (!(x > 0.0f)) return true;
    const BinaryParts parts = parts_of(static_cast<double>(x));
    // x is a normal double: its significand has 53 bits.
    const int top = parts.exponent + 52;
    const int last_bit = top - 23 > -149 ? top - 23 : -149;
    return ((parts.significand >> (last_bit - parts.exponent)) & 1u) == 0;
}

// The midpoint of two adjacent floats: 25 bits, exact in double.
constexpr double midpoint(float lo, float hi) noexcept {
    return (static_cast<double>(lo) + static_cast<double>(hi)) * 0.5;
}

// lo or hi, adjacent floats, as the exact value lies below, above (side < 0,
// side > 0) or on their midpoint; ties to even.
constexpr float pick(float lo, float hi, int side) noexcept {
    if (side < 0) return lo;
    if (side > 0) return hi;
    return has_even_significand(lo) ? lo : hi;
}

// The float nearest p / q, q > 0, lying between the adjacent floats lo and hi.
constexpr float nearest_quotient(float lo, float hi, const Exact& p, const Exact& q) noexcept {
    return pick(lo, hi, compare(p, Exact(midpoint(lo, hi)) * q));
}

// x with the sign bit cleared: +0 for -0, in one instruction at run time.
constexpr float positive(float x) noexcept {
    if (in_constant_evaluation()) return x + 0.0f;
    return std::fabs(x);
}

// The float nearest the exact value that r approximates within error_bound,
// r >= 0; exactly(lo, hi) decides when the bound straddles a midpoint, and
// when r is NaN (lo < hi or unordered: one test).  The upper end carries
// 2^-1000, which changes no bound of a non-zero r but makes a zero +0.
template <class Exactly>
constexpr float nearest(double r, const Exactly& exactly) noexcept {
    const float lo = rounded(static_cast<float>(r * (1.0 - error_bound)));
    const float hi = rounded(static_cast<float>(r * (1.0 + error_bound) + 0x1p-1000));
    if (!(lo >= hi)) return exactly(lo, hi);
    return hi;
}

// sqrt(x) for x in [0, 1] within a few units in the last place of a double,
// by Newton's iteration from above, for constant evaluation, where
// std::sqrt is not constexpr everywhere.
constexpr double newton_square_root(double x) noexcept {
    if (x != x) return x;
    if (!(x > 0.0)) return 0.0;
    double root = 1.0;
    for (int step = 0; step < 2000; ++step) {
        const double next = 0.5 * (root + x / root);
        if (!(next < root)) break;
        root = next;
    }
    return root;
}

constexpr double square_root(double x) noexcept {
    if (in_constant_evaluation()) return newton_square_root(x);
    return std::sqrt(x);
}

// sqrt(x) rounded to float, x in [0, 1], NaN or -0.
constexpr float float_square_root(float x) noexcept {
    if (in_constant_evaluation()) {
        if (x != x) return not_a_number;
        return nearest(newton_square_root(static_cast<double>(x)), [x](float lo, float hi) {
            const Exact mid(midpoint(lo, hi));
            return pick(lo, hi, compare(Exact(x), mid * mid));
        });
    }
    return rounded(std::sqrt(x + 0.0f));
}

// ---- Goedel

constexpr float goedel_implies(float a, float b) noexcept {
    // Here a > b >= 0 or an operand is NaN: 0 * a is +0 or NaN.
    return a <= b ? 1.0f : b + 0.0f * a;
}

// ---- Product

constexpr float product_and(float a, float b) noexcept { return positive(rounded(a * b)); }

constexpr float product_or_exactly(float a, float b, float lo, float hi) noexcept {
    if (either_is_nan(a, b)) return not_a_number;
    const Exact x(a), y(b);
    return nearest_quotient(lo, hi, x + y - x * y, Exact(1.0));
}

// For ab >= 2^-5 the units in the last place of a and b multiply to at
// least 2^-52: every bit of a + b - ab and of 1 - a + ab lies between 2^-1
// and 2^-52, and the formulas are exact in double.
inline constexpr double exact_product_bound = 0x1p-5;

constexpr float product_or(float a, float b) noexcept {
    const double x = static_cast<double>(a), y = static_cast<double>(b);
    const double product = x * y;
    const double sum = (x + y) - product;
    if (product >= exact_product_bound) return rounded(static_cast<float>(sum));
    // a + b - ab >= (a + b) / 2: no cancellation.
    return nearest(sum, [a, b](float lo, float hi) { return product_or_exactly(a, b, lo, hi); });
}

constexpr float goguen_implies(float a, float b) noexcept { return a <= b ? 1.0f : rounded(b / a) + 0.0f; }

// ---- Lukasiewicz

constexpr float lukasiewicz_and(float a, float b) noexcept {
    // A NaN operand ends up in hi or in lo.  For hi >= 1/2, 1 - hi is exact
    // and lo - (1 - hi) is the one rounding of a + b - 1; for hi < 1/2 it
    // is negative, as a + b - 1 is.
    const float hi = a > b ? a : b;
    const float lo = a > b ? b : a;
    const float difference = rounded(lo - (1.0f - hi));
    return difference <= 0.0f ? 0.0f : difference;
}

constexpr float lukasiewicz_or(float a, float b) noexcept {
    const float sum = rounded(a + b);
    return (sum >= 1.0f ? 1.0f : sum) + 0.0f;
}

constexpr float lukasiewicz_implies_exactly(float a, float b, float lo, float hi) noexcept {
    if (either_is_nan(a, b)) return not_a_number;
    return nearest_quotient(lo, hi, Exact(1.0) - Exact(a) + Exact(b), Exact(1.0));
}

constexpr float lukasiewicz_implies(float a, float b) noexcept {
    if (a <= b) return 1.0f;
    // 1 - a is exact for a >= 1/2: one rounding.
    if (a >= 0.5f) return rounded(rounded(1.0f - a) + b);
    // The sum of two floats is often a midpoint, so it is rounded once
    // where it can be.  For b >= 2^-28 every bit of 1 - a + b lies between
    // 2^-1 and 2^-52: the sum in double is exact.
    const double x = static_cast<double>(a), y = static_cast<double>(b);
    if (b >= 0x1p-28f) return rounded(static_cast<float>((1.0 - x) + y));
    // Within 2^-26 of 1, less than half a unit in the last place; 0 * b
    // keeps a NaN b.
    if (a < 0x1p-26f) return 1.0f + 0.0f * b;
    return nearest((1.0 - x) + y, [a, b](float lo, float hi) { return lukasiewicz_implies_exactly(a, b, lo, hi); });
}

// ---- Drastic

// d - d is +0 for every number d and NaN for NaN: added to a result, it
// makes a zero +0 and passes a NaN operand on.  Drastic selects first and
// adds after, so that loops over it can be vectorized.
constexpr float zero_or_nan(float d) noexcept { return d - d; }

constexpr float drastic_and(float a, float b) noexcept {
    return (a == 1.0f ? b : b == 1.0f ? a : 0.0f) + zero_or_nan(a - b);
}

constexpr float drastic_or(float a, float b) noexcept {
    return (a == 0.0f ? b : b == 0.0f ? a : 1.0f) + zero_or_nan(a - b);
}

// ---- Nilpotent: a + b > 1 is lo > 1 - hi, exact for hi >= 1/2; for
// hi < 1/2 both sides are false.

// hi, lo: a NaN operand ends up in one of them, and so in the difference,
// whose sign is exact.

constexpr float nilpotent_and(float a, float b) noexcept {
    const float hi = a > b ? a : b;
    const float lo = a > b ? b : a;
    const float difference = rounded(lo - rounded(1.0f - hi));
    return difference > 0.0f ? lo : zero_or_nan(difference);
}

constexpr float nilpotent_or(float a, float b) noexcept {
    const float hi = a > b ? a : b;
    const float lo = a > b ? b : a;
    const float difference = rounded(lo - rounded(1.0f - hi));
    const float zero = zero_or_nan(difference);
    return difference < 0.0f ? hi + zero : zero + 1.0f;
}

// ---- Hamacher

constexpr float hamacher_and_exactly(float a, float b, float lo, float hi) noexcept {
    if (either_is_nan(a, b)) return not_a_number;
    if (a == 0.0f && b == 0.0f) return 0.0f;
    const Exact x(a), y(b);
    return nearest_quotient(lo, hi, x * y, x + y - x * y);
}

constexpr float hamacher_and(float a, float b) noexcept {
    const double x = static_cast<double>(a), y = static_cast<double>(b);
    const double product = x * y;
    // a + b - ab >= (a + b) / 2: no cancellation; 0 only for a = b = 0.
    const double denominator = (x + y) - product;
    if (in_constant_evaluation() && !(denominator > 0.0)) return 0.0f;
    return nearest(product / denominator,
                   [a, b](float lo, float hi) { return hamacher_and_exactly(a, b, lo, hi); });
}

constexpr float hamacher_or_exactly(float a, float b, float lo, float hi) noexcept {
    if (either_is_nan(a, b)) return not_a_number;
    if (a == 1.0f && b == 1.0f) return 1.0f;
    const Exact one(1.0), x(a), y(b);
    return nearest_quotient(lo, hi, x + y - (x + x) * y, one - x * y);
}

constexpr float hamacher_or(float a, float b) noexcept {
    const double x = static_cast<double>(a), y = static_cast<double>(b);
    // a + b - 2ab as a(1 - b) + b(1 - a), a sum of two non-negative terms;
    // 1 - ab is exact unless ab < 2^-5, where it is near 1; 0 only for
    // a = b = 1.
    const double denominator = 1.0 - x * y;
    if (in_constant_evaluation() && !(denominator > 0.0)) return 1.0f;
    return nearest((x * (1.0 - y) + y * (1.0 - x)) / denominator,
                   [a, b](float lo, float hi) { return hamacher_or_exactly(a, b, lo, hi); });
}

// ---- Einstein

constexpr float einstein_and_exactly(float a, float b, float lo, float hi) noexcept {
    if (either_is_nan(a, b)) return not_a_number;
    const Exact one(1.0), x(a), y(b);
    return nearest_quotient(lo, hi, x * y, one + (one - x) * (one - y));
}

constexpr float einstein_and(float a, float b) noexcept {
    const double x = static_cast<double>(a), y = static_cast<double>(b);
    return nearest((x * y) / (1.0 + (1.0 - x) * (1.0 - y)),
                   [a, b](float lo, float hi) { return einstein_and_exactly(a, b, lo, hi); });
}

constexpr float einstein_or_exactly(float a, float b, float lo, float hi) noexcept {
    if (either_is_nan(a, b)) return not_a_number;
    const Exact x(a), y(b);
    return nearest_quotient(lo, hi, x + y, Exact(1.0) + x * y);
}

constexpr float einstein_or(float a, float b) noexcept {
    const double x = static_cast<double>(a), y = static_cast<double>(b);
    return nearest((x + y) / (1.0 + x * y), [a, b](float lo, float hi) { return einstein_or_exactly(a, b, lo, hi); });
}

// ---- Implications of no logic above.  Rounding is monotone and b (or
// min(a, b)) is a float, so max(round(1 - a), b) is round(max(1 - a, b)).

// 0 * b is +0 or -0, or NaN for a NaN b; 1 - a is NaN for a NaN a.

constexpr float kleene_dienes(float a, float b) noexcept {
    const float not_a = rounded(1.0f - a) + 0.0f * b;
    return not_a < b ? b : not_a;
}

constexpr float reichenbach_exactly(float a, float b, float lo, float hi) noexcept {
    if (either_is_nan(a, b)) return not_a_number;
    const Exact one(1.0), x(a), y(b);
    return nearest_quotient(lo, hi, one - x + x * y, one);
}

constexpr float reichenbach(float a, float b) noexcept {
    const double x = static_cast<double>(a), y = static_cast<double>(b);
    const double product = x * y;
    // (1 - a) + ab: two non-negative terms.
    const double sum = (1.0 - x) + product;
    if (product >= exact_product_bound) return rounded(static_cast<float>(sum));
    return nearest(sum, [a, b](float lo, float hi) { return reichenbach_exactly(a, b, lo, hi); });
}

constexpr float zadeh(float a, float b) noexcept {
    const float not_a = rounded(1.0f - a) + 0.0f * b;
    const float both = b < a ? b : a;
    return not_a < both ? both : not_a;
}

// ---- Hedges

constexpr float very(float x) noexcept { return rounded(x * x); }

constexpr float somewhat(float x) noexcept { return float_square_root(x); }

constexpr float extremely_exactly(float x, float lo, float hi) noexcept {
    if (x != x) return not_a_number;
    const Exact e(x);
    return nearest_quotient(lo, hi, e * e * e, Exact(1.0));
}

constexpr float extremely(float x) noexcept {
    const double e = static_cast<double>(x);
    return nearest(e * e * e, [x](float lo, float hi) { return extremely_exactly(x, lo, hi); });
}

constexpr float intensify(float x) noexcept {
    const double e = static_cast<double>(x);
    if (x <= 0.5f) return rounded(static_cast<float>(2.0 * e * e));
    // 1 - x is exact, and so is 1 - 2(1 - x)^2 in double: its bits lie
    // between 2^-1 and 2^-48.
    const double complement = static_cast<double>(rounded(1.0f - x));
    return rounded(static_cast<float>(1.0 - 2.0 * complement * complement));
}

constexpr float seldom_exactly(float x, float lo, float hi) noexcept {
    if (x != x) return not_a_number;
    // 1 - sqrt(y) against m: as y against (1 - m)^2, for 1 - m >= 0.
    const Exact y(rounded(1.0f - x) * 0.5f);
    const Exact complement = Exact(1.0) - Exact(midpoint(lo, hi));
    if (complement.sign() < 0) return lo;
    return pick(lo, hi, compare(complement * complement, y));
}

constexpr float seldom(float x) noexcept {
    // sqrt(x / 2) as sqrt(2x) / 2: 2x is exact, and so is halving the
    // root, which is at least 2^-75.
    if (x <= 0.5f) return rounded(float_square_root(x + x) * 0.5f);
    // (1 - x) / 2 is exact for x > 1/2.
    const double half_complement = static_cast<double>(rounded(rounded(1.0f - x) * 0.5f));
    return nearest(1.0 - square_root(half_complement), [x](float lo, float hi) { return seldom_exactly(x, lo, hi); });
}

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

}  // namespace detail
}  // inline namespace NLOGIC_ABI_NAMESPACE
}  // namespace nlogic

#endif  // NLOGIC_DETAIL_LOGICS_HPP

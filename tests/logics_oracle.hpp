// SPDX-License-Identifier: BSL-1.0
// Copyright 2026 The nlogic developers
//
// The expected result of every operation of nlogic/logics.hpp, each formula
// written out on exact binary fractions and rounded once by the exact
// oracle, beside the library's own call: the tables the logics tests, the
// sweeps and the measure of plain float code walk through.  The expected
// functions take operands that are not NaN; NaN has its own table.

#ifndef NLOGIC_TESTS_LOGICS_ORACLE_HPP
#define NLOGIC_TESTS_LOGICS_ORACLE_HPP

#include <cstdint>
#include <cstring>

#include "exact_oracle.hpp"
#include "nlogic/logics.hpp"
#include "nlogic/nlogic.hpp"

namespace logics_oracle {

using Exact = exact::FloatDyadic;
using nlogic::NLogic;

inline std::uint32_t bits_of(NLogic value) {
    std::uint32_t b;
    std::memcpy(&b, &value, sizeof b);
    return b;
}

inline NLogic truth_of(std::uint32_t b) { return NLogic(exact::float_of(b)); }

inline bool is_nan_bits(std::uint32_t b) { return (b & 0x7fffffffu) > 0x7f800000u; }

inline std::uint32_t nearest(const Exact& x) { return exact::nearest_float_bits(x); }
inline std::uint32_t nearest(const Exact& n, const Exact& d) { return exact::nearest_float_bits(n, d); }

namespace expected {

inline const Exact& one() {
    static const Exact value(1);
    return value;
}

inline std::uint32_t goedel_implies(float a, float b) {
    const Exact x(a), y(b);
    return x <= y ? nearest(one()) : nearest(y);
}

inline std::uint32_t product_and(float a, float b) { return nearest(Exact(a) * Exact(b)); }
inline std::uint32_t product_or(float a, float b) {
    const Exact x(a), y(b);
    return nearest(x + y - x * y);
}
inline std::uint32_t goguen_implies(float a, float b) {
    const Exact x(a), y(b);
    return x <= y ? nearest(one()) : nearest(y, x);
}

inline std::uint32_t lukasiewicz_and(float a, float b) { return nearest(max(Exact(), Exact(a) + Exact(b) - one())); }
inline std::uint32_t lukasiewicz_or(float a, float b) { return nearest(min(one(), Exact(a) + Exact(b))); }
inline std::uint32_t lukasiewicz_implies(float a, float b) { return nearest(min(one(), one() - Exact(a) + Exact(b))); }

inline std::uint32_t drastic_and(float a, float b) {
    const Exact x(a), y(b);
    return max(x, y) == one() ? nearest(min(x, y)) : nearest(Exact());
}
inline std::uint32_t drastic_or(float a, float b) {
    const Exact x(a), y(b);
    return min(x, y).is_zero() ? nearest(max(x, y)) : nearest(one());
}

inline std::uint32_t nilpotent_and(float a, float b) {
    const Exact x(a), y(b);
    return x + y > one() ? nearest(min(x, y)) : nearest(Exact());
}
inline std::uint32_t nilpotent_or(float a, float b) {
    const Exact x(a), y(b);
    return x + y < one() ? nearest(max(x, y)) : nearest(one());
}

inline std::uint32_t hamacher_and(float a, float b) {
    const Exact x(a), y(b);
    if (x.is_zero() && y.is_zero()) return nearest(Exact());
    return nearest(x * y, x + y - x * y);
}
inline std::uint32_t hamacher_or(float a, float b) {
    const Exact x(a), y(b);
    if (x == one() && y == one()) return nearest(one());
    return nearest(x + y - (x * y).scaled(1), one() - x * y);
}

inline std::uint32_t einstein_and(float a, float b) {
    const Exact x(a), y(b);
    return nearest(x * y, one() + (one() - x) * (one() - y));
}
inline std::uint32_t einstein_or(float a, float b) {
    const Exact x(a), y(b);
    return nearest(x + y, one() + x * y);
}

inline std::uint32_t kleene_dienes(float a, float b) { return nearest(max(one() - Exact(a), Exact(b))); }
inline std::uint32_t reichenbach(float a, float b) {
    const Exact x(a), y(b);
    return nearest(one() - x + x * y);
}
inline std::uint32_t zadeh(float a, float b) {
    const Exact x(a), y(b);
    return nearest(max(one() - x, min(x, y)));
}

inline const Exact& half() {
    static const Exact value(std::uint64_t{1}, -1, false);
    return value;
}

inline std::uint32_t very(float v) {
    const Exact x(v);
    return nearest(x * x);
}
inline std::uint32_t somewhat(float v) { return exact::nearest_float_bits_of_sqrt(Exact(v)); }
inline std::uint32_t extremely(float v) {
    const Exact x(v);
    return nearest(x * x * x);
}
inline std::uint32_t intensify(float v) {
    const Exact x(v), rest = one() - x;
    return x <= half() ? nearest((x * x).scaled(1)) : nearest(one() - (rest * rest).scaled(1));
}
inline std::uint32_t seldom(float v) {
    const Exact x(v);
    return x <= half() ? exact::nearest_float_bits_of_sqrt(x.scaled(-1))
                       : exact::nearest_float_bits_of_one_minus_sqrt((one() - x).scaled(-1));
}

}  // namespace expected

struct Binary {
    const char* name;
    NLogic (*library)(NLogic, NLogic);
    std::uint32_t (*expected)(float, float);
    bool commutative;
    NLogic (*library_of_three)(NLogic, NLogic, NLogic);  // And and Or, which fold; else null
};

struct Unary {
    const char* name;
    NLogic (*library)(NLogic);
    std::uint32_t (*expected)(float);
};

// Every two-operand operation but Goedel's And and Or, which are the core's
// own members and are compared with them.
inline const Binary binaries[] = {
    {"Goedel::Implies", [](NLogic a, NLogic b) { return nlogic::Goedel::Implies(a, b); }, expected::goedel_implies, false,
     nullptr},
    {"Product::And", [](NLogic a, NLogic b) { return nlogic::Product::And(a, b); }, expected::product_and, true,
     [](NLogic a, NLogic b, NLogic c) { return nlogic::Product::And(a, b, c); }},
    {"Product::Or", [](NLogic a, NLogic b) { return nlogic::Product::Or(a, b); }, expected::product_or, true,
     [](NLogic a, NLogic b, NLogic c) { return nlogic::Product::Or(a, b, c); }},
    {"Product::Implies", [](NLogic a, NLogic b) { return nlogic::Product::Implies(a, b); }, expected::goguen_implies, false,
     nullptr},
    {"Lukasiewicz::And", [](NLogic a, NLogic b) { return nlogic::Lukasiewicz::And(a, b); }, expected::lukasiewicz_and, true,
     [](NLogic a, NLogic b, NLogic c) { return nlogic::Lukasiewicz::And(a, b, c); }},
    {"Lukasiewicz::Or", [](NLogic a, NLogic b) { return nlogic::Lukasiewicz::Or(a, b); }, expected::lukasiewicz_or, true,
     [](NLogic a, NLogic b, NLogic c) { return nlogic::Lukasiewicz::Or(a, b, c); }},
    {"Lukasiewicz::Implies", [](NLogic a, NLogic b) { return nlogic::Lukasiewicz::Implies(a, b); }, expected::lukasiewicz_implies, false,
     nullptr},
    {"Drastic::And", [](NLogic a, NLogic b) { return nlogic::Drastic::And(a, b); }, expected::drastic_and, true,
     [](NLogic a, NLogic b, NLogic c) { return nlogic::Drastic::And(a, b, c); }},
    {"Drastic::Or", [](NLogic a, NLogic b) { return nlogic::Drastic::Or(a, b); }, expected::drastic_or, true,
     [](NLogic a, NLogic b, NLogic c) { return nlogic::Drastic::Or(a, b, c); }},
    {"Nilpotent::And", [](NLogic a, NLogic b) { return nlogic::Nilpotent::And(a, b); }, expected::nilpotent_and, true,
     [](NLogic a, NLogic b, NLogic c) { return nlogic::Nilpotent::And(a, b, c); }},
    {"Nilpotent::Or", [](NLogic a, NLogic b) { return nlogic::Nilpotent::Or(a, b); }, expected::nilpotent_or, true,
     [](NLogic a, NLogic b, NLogic c) { return nlogic::Nilpotent::Or(a, b, c); }},
    {"Hamacher::And", [](NLogic a, NLogic b) { return nlogic::Hamacher::And(a, b); }, expected::hamacher_and, true,
     [](NLogic a, NLogic b, NLogic c) { return nlogic::Hamacher::And(a, b, c); }},
    {"Hamacher::Or", [](NLogic a, NLogic b) { return nlogic::Hamacher::Or(a, b); }, expected::hamacher_or, true,
     [](NLogic a, NLogic b, NLogic c) { return nlogic::Hamacher::Or(a, b, c); }},
    {"Einstein::And", [](NLogic a, NLogic b) { return nlogic::Einstein::And(a, b); }, expected::einstein_and, true,
     [](NLogic a, NLogic b, NLogic c) { return nlogic::Einstein::And(a, b, c); }},
    {"Einstein::Or", [](NLogic a, NLogic b) { return nlogic::Einstein::Or(a, b); }, expected::einstein_or, true,
     [](NLogic a, NLogic b, NLogic c) { return nlogic::Einstein::Or(a, b, c); }},
    {"implication::KleeneDienes", [](NLogic a, NLogic b) { return nlogic::implication::KleeneDienes(a, b); }, expected::kleene_dienes, false,
     nullptr},
    {"implication::Reichenbach", [](NLogic a, NLogic b) { return nlogic::implication::Reichenbach(a, b); }, expected::reichenbach, false,
     nullptr},
    {"implication::Zadeh", [](NLogic a, NLogic b) { return nlogic::implication::Zadeh(a, b); }, expected::zadeh, false,
     nullptr},
};

inline const Unary hedges[] = {
    {"Very", [](NLogic x) { return nlogic::Very(x); }, expected::very},
    {"Somewhat", [](NLogic x) { return nlogic::Somewhat(x); }, expected::somewhat},
    {"Extremely", [](NLogic x) { return nlogic::Extremely(x); }, expected::extremely},
    {"Intensify", [](NLogic x) { return nlogic::Intensify(x); }, expected::intensify},
    {"Seldom", [](NLogic x) { return nlogic::Seldom(x); }, expected::seldom},
};

// Floats at the edges of [0, 1] and of its binades, as bit patterns: the
// first operand of the boundary slices.
inline const std::uint32_t boundary_values[] = {
    0,            // 0
    0x3f800000u,  // 1
    0x3f000000u,  // 1/2
    1,            // the smallest subnormal
    0x007fffffu,  // the largest subnormal
    0x00800000u,  // the smallest normal
    0x3f7fffffu,  // 1 - ulp
    0x3effffffu,  // 1/2 - ulp
    0x3f000001u,  // 1/2 + ulp
    0x33800000u,  // 2^-24, the step below 1
    0x3eaaaaabu,  // the float nearest 1/3
    0x3f400000u,  // 3/4
};

// The operand of the library call as a float in [0, 1], from its bits.
inline float operand(std::uint32_t b) { return exact::float_of(b); }

// Whether the library's result for (a, b) is the oracle's; a and b are
// bits of floats in [0, 1] (or -0).
inline bool agrees(const Binary& op, std::uint32_t a, std::uint32_t b) {
    return bits_of(op.library(truth_of(a), truth_of(b))) == op.expected(operand(a), operand(b));
}

inline bool agrees(const Unary& op, std::uint32_t x) {
    return bits_of(op.library(truth_of(x))) == op.expected(operand(x));
}

}  // namespace logics_oracle

#endif  // NLOGIC_TESTS_LOGICS_ORACLE_HPP

// The exact oracle against GMP's rationals and MPFR's rounding to 24 bits
// with the float exponent range and subnormals: its arithmetic, its nearest
// float of quotients, square roots and 1 - sqrt(x), on random numbers and
// on numbers built to lie on or next to a halfway point between floats.

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include <gmp.h>
#include <mpfr.h>

#include <gtest/gtest.h>

#include "exact_oracle.hpp"

namespace {

// Cases per test, scaled by NLOGIC_ORACLE_SCALE (1 by default; the
// exhaustive run takes 40).
int cases(int quick_count) {
    const char* scale = std::getenv("NLOGIC_ORACLE_SCALE");
    return quick_count * (scale != nullptr && std::atoi(scale) > 0 ? std::atoi(scale) : 1);
}

using exact::DoubleDyadic;
using exact::FloatDyadic;

// A GMP rational holding the same number as a dyadic.
class Rational {
public:
    Rational() { mpq_init(q_); }
    template <int Bits>
    explicit Rational(const exact::Dyadic<Bits>& x) : Rational() {
        const auto& integer = x.integer_part();
        mpz_import(mpq_numref(q_), static_cast<std::size_t>(integer.size), -1, sizeof(std::uint32_t), 0, 0, integer.limb);
        if (x.is_negative()) mpz_neg(mpq_numref(q_), mpq_numref(q_));
        if (x.exponent() >= 0) mpq_mul_2exp(q_, q_, static_cast<mp_bitcnt_t>(x.exponent()));
        else mpq_div_2exp(q_, q_, static_cast<mp_bitcnt_t>(-x.exponent()));
    }
    Rational(const Rational&) = delete;
    Rational& operator=(const Rational&) = delete;
    ~Rational() { mpq_clear(q_); }
    mpq_ptr get() { return q_; }
    mpq_srcptr get() const { return q_; }

private:
    mpq_t q_;
};

// MPFR with the float format: 24 bits, exponents of floats, subnormals made
// by mpfr_subnormalize.  Holds the exponent range for its lifetime.
class FloatFormat {
public:
    FloatFormat() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(-148);
        mpfr_set_emax(128);
    }
    FloatFormat(const FloatFormat&) = delete;
    FloatFormat& operator=(const FloatFormat&) = delete;
    ~FloatFormat() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }

private:
    mpfr_exp_t emin_, emax_;
};

std::uint32_t bits_of_mpfr(mpfr_t x, int ternary) {
    ternary = mpfr_check_range(x, ternary, MPFR_RNDN);
    mpfr_subnormalize(x, ternary, MPFR_RNDN);
    return exact::bits_of(mpfr_get_flt(x, MPFR_RNDN));
}

std::uint32_t mpfr_nearest(const Rational& q) {
    const FloatFormat format;
    mpfr_t x;
    mpfr_init2(x, 24);
    const std::uint32_t bits = bits_of_mpfr(x, mpfr_set_q(x, q.get(), MPFR_RNDN));
    mpfr_clear(x);
    return bits;
}

// Square roots are bracketed at 200 bits in MPFR's own exponent range,
// rounded down and up, and each end, taken exactly as a rational, rounded
// to a float; the two must agree, which they do unless the result lies
// within 2^-200 of a halfway point without being on it (the test says so).
template <class Finish>
std::uint32_t mpfr_nearest_of_bracketed_root(const Rational& q, Finish finish) {
    mpfr_t exact_input, low_root, high_root;
    mpfr_inits2(200, low_root, high_root, static_cast<mpfr_ptr>(nullptr));
    mpfr_init2(exact_input, 8192);
    if (mpfr_set_q(exact_input, q.get(), MPFR_RNDN) != 0) ADD_FAILURE() << "radicand not exact in MPFR";
    mpfr_sqrt(low_root, exact_input, MPFR_RNDD);
    mpfr_sqrt(high_root, exact_input, MPFR_RNDU);
    finish(low_root);
    finish(high_root);
    Rational low, high;
    mpfr_get_q(low.get(), low_root);
    mpfr_get_q(high.get(), high_root);
    const std::uint32_t from_low = mpfr_nearest(low), from_high = mpfr_nearest(high);
    if (from_low != from_high) ADD_FAILURE() << "MPFR bracket too wide";
    mpfr_clears(exact_input, low_root, high_root, static_cast<mpfr_ptr>(nullptr));
    return from_low;
}

std::uint32_t mpfr_nearest_of_sqrt(const Rational& q) {
    return mpfr_nearest_of_bracketed_root(q, [](mpfr_t) {});
}

// Each end of the bracket is a 200-bit root above 2^-41, so 1 - root is
// exact at 400 bits, and the bracket turns over.
std::uint32_t mpfr_nearest_of_one_minus_sqrt(const Rational& q) {
    return mpfr_nearest_of_bracketed_root(q, [](mpfr_t root) {
        mpfr_prec_round(root, 400, MPFR_RNDN);
        if (mpfr_ui_sub(root, 1, root, MPFR_RNDN) != 0) ADD_FAILURE() << "1 - root not exact in MPFR";
    });
}

std::string text(const Rational& q) {
    char* digits = mpq_get_str(nullptr, 16, q.get());
    std::string result = std::string("0x") + digits;
    void (*release)(void*, std::size_t);
    mp_get_memory_functions(nullptr, nullptr, &release);
    release(digits, std::char_traits<char>::length(digits) + 1);
    return result;
}

// Random dyadics of every size the float formulas reach: integer parts of 1
// to 300 bits, either sign, the leading bit's exponent as asked.
class RandomDyadics {
public:
    explicit RandomDyadics(std::uint64_t seed) : random_(seed) {}

    FloatDyadic next(int max_bits, int min_leading_exponent, int max_leading_exponent) {
        const int bits = std::uniform_int_distribution<int>(1, max_bits)(random_);
        FloatDyadic x(std::uint64_t{1}, bits - 1, false);  // the leading bit
        for (int at = 0; at < bits - 1; at += 48) {
            const int width = bits - 1 - at < 48 ? bits - 1 - at : 48;
            const std::uint64_t part = random_() & ((std::uint64_t{1} << width) - 1);
            x = x + FloatDyadic(part, at, false);
        }
        const int leading = std::uniform_int_distribution<int>(min_leading_exponent, max_leading_exponent)(random_);
        x = x.scaled(leading - (bits - 1));
        return (random_() & 1u) != 0 ? -x : x;
    }

    std::mt19937_64& engine() { return random_; }

private:
    std::mt19937_64 random_;
};

TEST(ExactOracle, ArithmeticAgreesWithGmpRationals) {
    RandomDyadics random(1);
    for (int i = 0; i < cases(5000); ++i) {
        const FloatDyadic x = random.next(200, -150, 100), y = random.next(150, -150, 100);
        const Rational qx(x), qy(y), sum(x + y), difference(x - y), product(x * y);
        Rational want;
        mpq_add(want.get(), qx.get(), qy.get());
        ASSERT_TRUE(mpq_equal(want.get(), sum.get())) << text(qx) << " + " << text(qy);
        mpq_sub(want.get(), qx.get(), qy.get());
        ASSERT_TRUE(mpq_equal(want.get(), difference.get())) << text(qx) << " - " << text(qy);
        mpq_mul(want.get(), qx.get(), qy.get());
        ASSERT_TRUE(mpq_equal(want.get(), product.get())) << text(qx) << " * " << text(qy);
        const int order = mpq_cmp(qx.get(), qy.get());
        ASSERT_EQ(compare(x, y), order < 0 ? -1 : (order > 0 ? 1 : 0)) << text(qx) << " <=> " << text(qy);
        ASSERT_EQ(compare(x, x), 0);
    }
}

TEST(ExactOracle, NearestFloatOfRandomQuotientsIsMpfrs) {
    RandomDyadics random(2);
    for (int i = 0; i < cases(50000); ++i) {
        // Quotients across the whole float range, underflow and overflow
        // included.
        const FloatDyadic d = random.next(300, -300, 0);
        const FloatDyadic n = random.next(300, d.leading_exponent() - 200, d.leading_exponent() + 160);
        Rational q;
        mpq_div(q.get(), Rational(n).get(), Rational(d).get());
        ASSERT_EQ(exact::nearest_float_bits(n, d), mpfr_nearest(q)) << text(q);
        ASSERT_EQ(exact::nearest_float_bits(n), mpfr_nearest(Rational(n))) << text(Rational(n));
    }
}

// Each float's halfway point to the next one up, exactly, and just off it:
// by a tiny power of two, and as a quotient whose odd denominator moves the
// numerator by one.  Floats are taken across the range, subnormals, the
// smallest and largest, and the step into infinity included.
TEST(ExactOracle, NearestFloatOnAndBesideHalfwayPointsIsMpfrs) {
    std::mt19937_64 random(3);
    std::uniform_int_distribution<std::uint32_t> any_finite(0, 0x7f7fffffu);
    const std::uint32_t special[] = {0, 1, 2, 3, 0x7fffff, 0x800000, 0x800001, 0xffffff, 0x1000000,
                                     0x3effffff, 0x3f000000, 0x3f7fffff, 0x3f800000, 0x7f7ffffe, 0x7f7fffff};
    for (int i = 0; i < cases(25000); ++i) {
        const std::uint32_t low = i < 15 ? special[i] : any_finite(random);
        const FloatDyadic below(exact::float_of(low));
        const FloatDyadic above = low == 0x7f7fffffu ? FloatDyadic(std::uint64_t{1}, 128, false)
                                                     : FloatDyadic(exact::float_of(low + 1));
        const FloatDyadic halfway = (below + above).scaled(-1);
        const FloatDyadic tiny(std::uint64_t{1}, halfway.leading_exponent() - 60, false);
        const FloatDyadic odd(random() | 1u, 0, false);
        const FloatDyadic one(1);
        for (const FloatDyadic& x : {halfway, halfway + tiny, halfway - tiny}) {
            ASSERT_EQ(exact::nearest_float_bits(x), mpfr_nearest(Rational(x))) << text(Rational(x));
            ASSERT_EQ(exact::nearest_float_bits(-x), mpfr_nearest(Rational(-x))) << text(Rational(-x));
        }
        for (const FloatDyadic& n : {halfway * odd + one, halfway * odd - one, halfway * odd}) {
            Rational q;
            mpq_div(q.get(), Rational(n).get(), Rational(odd).get());
            ASSERT_EQ(exact::nearest_float_bits(n, odd), mpfr_nearest(q)) << text(q);
        }
    }
}

TEST(ExactOracle, NearestFloatOfSquareRootsIsMpfrs) {
    RandomDyadics random(4);
    std::uniform_int_distribution<std::uint32_t> unit_interval(1, 0x3f800000u);
    for (int i = 0; i < cases(25000); ++i) {
        FloatDyadic x = random.next(300, -320, 250);
        if (x.is_negative()) x = -x;
        ASSERT_EQ(exact::nearest_float_bits_of_sqrt(x), mpfr_nearest_of_sqrt(Rational(x))) << text(Rational(x));
        // Squares of floats and of halfway points, and numbers just beside
        // them, where the root is exact, a tie in principle, or nearly so.
        const std::uint32_t b = unit_interval(random.engine());
        const FloatDyadic root(exact::float_of(b));
        const FloatDyadic halfway = (root + FloatDyadic(exact::float_of(b - 1))).scaled(-1);
        for (const FloatDyadic& r : {root, halfway}) {
            const FloatDyadic square = r * r;
            const FloatDyadic tiny(std::uint64_t{1}, square.leading_exponent() - 70, false);
            for (const FloatDyadic& s : {square, square + tiny, square - tiny}) {
                ASSERT_EQ(exact::nearest_float_bits_of_sqrt(s), mpfr_nearest_of_sqrt(Rational(s)))
                    << text(Rational(s));
            }
        }
    }
}

TEST(ExactOracle, NearestFloatOfOneMinusSquareRootIsMpfrs) {
    RandomDyadics random(5);
    std::uniform_int_distribution<std::uint32_t> upper_half(0x3f000001u, 0x3f800000u);
    for (int i = 0; i < cases(25000); ++i) {
        FloatDyadic x = random.next(200, -80, -3);
        if (x.is_negative()) x = -x;
        ASSERT_EQ(exact::nearest_float_bits_of_one_minus_sqrt(x), mpfr_nearest_of_one_minus_sqrt(Rational(x)))
            << text(Rational(x));
        // (1 - v) / 2 for floats v above 1/2, as Seldom takes it, and the
        // squares of 1 - r for floats r near 1, where 1 - sqrt is exact.
        const float v = exact::float_of(upper_half(random.engine()));
        const FloatDyadic radicand = (FloatDyadic(1) - FloatDyadic(v)).scaled(-1);
        ASSERT_EQ(exact::nearest_float_bits_of_one_minus_sqrt(radicand),
                  mpfr_nearest_of_one_minus_sqrt(Rational(radicand)))
            << text(Rational(radicand));
        const FloatDyadic step = FloatDyadic(1) - FloatDyadic(v);
        ASSERT_EQ(exact::nearest_float_bits_of_one_minus_sqrt(step * step), exact::bits_of(v));
    }
    ASSERT_EQ(exact::nearest_float_bits_of_one_minus_sqrt(FloatDyadic()), 0x3f800000u);
}

// What the membership functions need: ratios of differences of doubles of
// any magnitude, and products of two such ratios, in DoubleDyadic.
TEST(ExactOracle, NearestFloatOfRatiosOfDoublesIsMpfrs) {
    std::mt19937_64 random(6);
    std::uniform_int_distribution<std::uint64_t> finite(0, 0x7fefffffffffffffu);
    const auto any_double = [&] {
        double x;
        const std::uint64_t b = finite(random) | ((random() & 1u) << 63);
        std::memcpy(&x, &b, sizeof x);
        return x;
    };
    for (int i = 0; i < cases(5000); ++i) {
        const double x = any_double(), a = any_double(), b = any_double(), c = any_double();
        const DoubleDyadic dx(x), da(a), db(b), dc(c);
        if (db == da || dc == db) continue;
        Rational qx, qa, qb, qc;
        mpq_set_d(qx.get(), x);
        mpq_set_d(qa.get(), a);
        mpq_set_d(qb.get(), b);
        mpq_set_d(qc.get(), c);
        Rational top, bottom, ratio, second, product;
        mpq_sub(top.get(), qx.get(), qa.get());
        mpq_sub(bottom.get(), qb.get(), qa.get());
        mpq_div(ratio.get(), top.get(), bottom.get());
        ASSERT_EQ(exact::nearest_float_bits(dx - da, db - da), mpfr_nearest(ratio)) << text(ratio);
        mpq_sub(top.get(), qc.get(), qx.get());
        mpq_sub(bottom.get(), qc.get(), qb.get());
        mpq_div(second.get(), top.get(), bottom.get());
        mpq_mul(product.get(), ratio.get(), second.get());
        ASSERT_EQ(exact::nearest_float_bits((dx - da) * (dc - dx), (db - da) * (dc - db)), mpfr_nearest(product))
            << text(product);
    }
}

}  // namespace

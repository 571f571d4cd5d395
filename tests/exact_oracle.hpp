// SPDX-License-Identifier: BSL-1.0
// Copyright 2026 The nlogic developers
//
// Exact arithmetic for the tests' expected results, by other means than the
// library's: binary fractions held as a big integer times a power of two,
// and their rounding to the nearest float (ties to even, subnormals
// included) found by long division to 26 or more bits with a sticky
// remainder, never by comparing with float midpoints.  Portable C++17:
// 32-bit limbs with 64-bit products, no floating-point arithmetic, no
// __int128, no GMP, so it gives the same answers on every target.
//
//     using exact::FloatDyadic;
//     const FloatDyadic a(0.3f), b(0.7f);
//     exact::nearest_float_bits(a * b, a + b - a * b);   // Hamacher's And
//
// Capacity.  Dyadic<Bits> holds numbers whose odd part fits in Bits bits; an
// operation whose operands' sizes could exceed that stops the program with
// a message (nothing wraps).
//   - A float is a 24-bit integer times a power of two.  A sum of floats in
//     [0, 1] spans at most 175 bits, a product of two such sums 350, and
//     rounding a quotient shifts its numerator to the denominator's size
//     plus 27 bits: FloatDyadic (512 bits) holds every formula of degree two
//     in each float operand, quotients and square roots included.
//   - A double is a 53-bit integer times 2^-1074 .. 2^971.  A sum or
//     difference of doubles spans at most 2099 bits, a product of two such
//     differences 4198, and a quotient of such products needs 4198 + 27 for
//     its rounding: DoubleDyadic (4608 bits) holds them, so the nearest
//     float of (x - a) / (b - a), or of a product of two such ratios, for
//     any finite doubles x, a, b, is in reach.
// Each operation costs time in proportion to the limbs in use, not to Bits.

#ifndef NLOGIC_TESTS_EXACT_ORACLE_HPP
#define NLOGIC_TESTS_EXACT_ORACLE_HPP

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bits.hpp"

namespace exact {

// Ends the program: the oracle was asked for more than it can hold, which
// is a fault of the test that asked.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "exact oracle: %s\n", what);
    std::abort();
}

using bits::bits_of;
using bits::float_of;

namespace detail {

// The number of bits of v: by the compiler's count of leading zeros where
// it has one, else by halving the range v can lie in.
inline int bit_length(std::uint64_t v) {
#if defined(__GNUC__)
    return v == 0 ? 0 : 64 - __builtin_clzll(v);
#else
    int length = 0;
    for (int step = 32; step != 0; step /= 2) {
        if ((v >> step) != 0) {
            v >>= step;
            length += step;
        }
    }
    return length + static_cast<int>(v);
#endif
}

// A non-negative integer of at most Bits bits, in 32-bit limbs, least
// significant first; limbs at and above size are zero.
template <int Bits>
struct Magnitude {
    static constexpr int capacity = (Bits + 31) / 32;
    std::uint32_t limb[capacity] = {};
    int size = 0;  // limbs in use: limb[size - 1] != 0 when size > 0

    static Magnitude of(std::uint64_t v) {
        Magnitude m;
        m.limb[0] = static_cast<std::uint32_t>(v);
        if (capacity > 1) m.limb[1] = static_cast<std::uint32_t>(v >> 32);
        else if ((v >> 32) != 0) fail("capacity exceeded");
        m.size = capacity > 1 ? 2 : 1;
        m.trim();
        return m;
    }

    void trim() {
        while (size > 0 && limb[size - 1] == 0) --size;
    }

    bool is_zero() const { return size == 0; }

    int bit_length() const {
        return size == 0 ? 0 : 32 * (size - 1) + detail::bit_length(limb[size - 1]);
    }

    bool bit(int n) const {
        const int index = n / 32;
        return index < size && ((limb[index] >> (n % 32)) & 1u) != 0;
    }

    int trailing_zero_bits() const {
        int index = 0;
        while (limb[index] == 0) ++index;  // only called when nonzero
        int count = 32 * index;
        for (std::uint32_t v = limb[index]; (v & 1u) == 0; v >>= 1) ++count;
        return count;
    }

    // Whether any of the n lowest bits is set.
    bool any_bits_below(int n) const {
        const int whole = n / 32;
        for (int i = 0; i < whole && i < size; ++i) {
            if (limb[i] != 0) return true;
        }
        if (whole < size && n % 32 != 0) return (limb[whole] & ((std::uint32_t{1} << (n % 32)) - 1)) != 0;
        return false;
    }

    // The value when it fits in 64 bits.
    std::uint64_t low64() const {
        std::uint64_t v = size > 0 ? limb[0] : 0;
        if (size > 1) v |= static_cast<std::uint64_t>(limb[1]) << 32;
        return v;
    }

    Magnitude shifted_left(int n) const {
        if (size == 0) return *this;
        const int whole = n / 32, part = n % 32;
        if (bit_length() + n > 32 * capacity) fail("capacity exceeded");
        Magnitude r;
        for (int i = size - 1; i >= 0; --i) {
            const std::uint64_t moved = static_cast<std::uint64_t>(limb[i]) << part;
            r.limb[i + whole] |= static_cast<std::uint32_t>(moved);
            if (i + whole + 1 < capacity) r.limb[i + whole + 1] |= static_cast<std::uint32_t>(moved >> 32);
        }
        r.size = size + whole + 1 < capacity ? size + whole + 1 : capacity;
        r.trim();
        return r;
    }

    Magnitude shifted_right(int n) const {
        const int whole = n / 32, part = n % 32;
        Magnitude r;
        if (whole >= size) return r;
        for (int i = whole; i < size; ++i) {
            const std::uint64_t high = i + 1 < capacity ? limb[i + 1] : 0;  // zero at and above size
            const std::uint64_t pair = (high << 32) | limb[i];
            r.limb[i - whole] = static_cast<std::uint32_t>(pair >> part);
        }
        r.size = size - whole;
        r.trim();
        return r;
    }

    friend int compare(const Magnitude& x, const Magnitude& y) {
        if (x.size != y.size) return x.size < y.size ? -1 : 1;
        for (int i = x.size - 1; i >= 0; --i) {
            if (x.limb[i] != y.limb[i]) return x.limb[i] < y.limb[i] ? -1 : 1;
        }
        return 0;
    }

    friend Magnitude operator+(const Magnitude& x, const Magnitude& y) {
        const int longer = x.size > y.size ? x.size : y.size;
        Magnitude r;
        std::uint64_t carry = 0;
        for (int i = 0; i < longer; ++i) {
            carry += static_cast<std::uint64_t>(x.limb[i]) + y.limb[i];
            r.limb[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        r.size = longer;
        if (carry != 0) {
            if (longer == capacity) fail("capacity exceeded");
            r.limb[r.size++] = static_cast<std::uint32_t>(carry);
        }
        return r;
    }

    // x - y for x >= y.
    friend Magnitude operator-(const Magnitude& x, const Magnitude& y) {
        Magnitude r;
        std::uint32_t borrow = 0;
        for (int i = 0; i < x.size; ++i) {
            const std::uint64_t subtrahend = static_cast<std::uint64_t>(y.limb[i]) + borrow;
            r.limb[i] = static_cast<std::uint32_t>(x.limb[i] - subtrahend);
            borrow = x.limb[i] < subtrahend ? 1u : 0u;
        }
        if (borrow != 0) fail("negative magnitude");
        r.size = x.size;
        r.trim();
        return r;
    }

    friend Magnitude operator*(const Magnitude& x, const Magnitude& y) {
        Magnitude r;
        if (x.size == 0 || y.size == 0) return r;
        if (x.size + y.size > capacity) fail("capacity exceeded");
        for (int i = 0; i < x.size; ++i) {
            std::uint64_t carry = 0;
            for (int j = 0; j < y.size; ++j) {
                carry += static_cast<std::uint64_t>(x.limb[i]) * y.limb[j] + r.limb[i + j];
                r.limb[i + j] = static_cast<std::uint32_t>(carry);
                carry >>= 32;
            }
            r.limb[i + y.size] = static_cast<std::uint32_t>(carry);
        }
        r.size = x.size + y.size;
        r.trim();
        return r;
    }

    // x times a number below 2^32.
    Magnitude times(std::uint32_t factor) const {
        Magnitude r;
        std::uint64_t carry = 0;
        for (int i = 0; i < size; ++i) {
            carry += static_cast<std::uint64_t>(limb[i]) * factor;
            r.limb[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        r.size = size;
        if (carry != 0) {
            if (size == capacity) fail("capacity exceeded");
            r.limb[r.size++] = static_cast<std::uint32_t>(carry);
        }
        r.trim();
        return r;
    }
};

// floor(numerator / denominator) for a quotient known to lie below 2^32,
// and whether a remainder is left.  The quotient is first estimated from the
// leading bits, which can only overestimate it, then stepped down until the
// remainder is no longer negative; the remainder is proved below the
// denominator before it is trusted.
template <int Bits>
std::uint64_t small_quotient(const Magnitude<Bits>& numerator, const Magnitude<Bits>& denominator,
                             bool& remainder_left) {
    const int length = denominator.bit_length();
    const int dropped = length > 32 ? length - 32 : 0;
    const std::uint64_t leading_denominator = denominator.shifted_right(dropped).low64();
    const Magnitude<Bits> leading_numerator_part = numerator.shifted_right(dropped);
    if (leading_numerator_part.bit_length() > 64) fail("quotient too large");
    std::uint64_t quotient = leading_numerator_part.low64() / leading_denominator;
    if (quotient >> 32 != 0) fail("quotient too large");
    Magnitude<Bits> product = denominator.times(static_cast<std::uint32_t>(quotient));
    while (compare(product, numerator) > 0) {
        --quotient;
        product = product - denominator;
    }
    const Magnitude<Bits> remainder = numerator - product;
    if (compare(remainder, denominator) >= 0) fail("quotient estimate too low");
    remainder_left = !remainder.is_zero();
    return quotient;
}

// Integer square root of v below 2^62, digit by digit, and whether v was a
// perfect square.
inline std::uint64_t integer_sqrt(std::uint64_t v, bool& inexact) {
    std::uint64_t root = 0;
    std::uint64_t bit = std::uint64_t{1} << 62;
    while (bit > v) bit >>= 2;
    while (bit != 0) {
        if (v >= root + bit) {
            v -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    inexact = v != 0;
    return root;
}

}  // namespace detail

// A number known to lie in [q, q + 1) * 2^scale, with q an integer of 26 or
// more bits: exactly q * 2^scale unless inexact.  What the rounding works on.
struct Bracket {
    std::uint64_t q;
    int scale;
    bool inexact;
};

// The float bits nearest a positive number in its bracket, ties to even;
// beyond the largest float, infinity.  The bracket carries a round bit and a
// sticky bit below the float's last place, so one look at them decides.
inline std::uint32_t rounded_bits(const Bracket& x) {
    const int length = detail::bit_length(x.q);
    if (length < 26) fail("bracket too coarse to round");
    const int exponent = length - 1 + x.scale;  // 2^exponent <= x < 2^(exponent + 1)
    const int last_place = (exponent > -126 ? exponent : -126) - 23;  // at least -149
    const int shift = last_place - 1 - x.scale;  // keeps the 24 bits and a round bit
    if (shift < 0) fail("bracket too coarse to round");
    std::uint64_t kept = shift >= 64 ? 0 : x.q >> shift;
    const bool sticky = x.inexact || (shift >= 64 ? x.q != 0 : (x.q & ((std::uint64_t{1} << shift) - 1)) != 0);
    const bool round_bit = (kept & 1u) != 0;
    kept >>= 1;
    if (round_bit && (sticky || (kept & 1u) != 0)) ++kept;
    int place = last_place;
    if (kept == (std::uint64_t{1} << 24)) {
        kept >>= 1;
        ++place;
    }
    if (kept < (std::uint64_t{1} << 23)) return static_cast<std::uint32_t>(kept);  // subnormal or zero
    const int field = place + 150;
    if (field >= 255) return 0x7f800000u;
    return (static_cast<std::uint32_t>(field) << 23) | (static_cast<std::uint32_t>(kept) - 0x800000u);
}

// A binary fraction: a signed integer times a power of two, kept with an odd
// integer part (or zero), so that equal numbers have equal representations.
template <int Bits>
class Dyadic {
public:
    using Magnitude = detail::Magnitude<Bits>;

    Dyadic() = default;

    // The exact value of a finite float or double, and of an integer; -0 is 0.
    explicit Dyadic(float x) {
        const std::uint32_t b = bits_of(x);
        const std::uint32_t field = (b >> 23) & 0xffu;
        if (field == 0xffu) fail("float is not finite");
        const std::uint32_t fraction = b & 0x7fffffu;
        const std::uint64_t integer = field == 0 ? fraction : (fraction | 0x800000u);
        *this = Dyadic(integer, field == 0 ? -149 : static_cast<int>(field) - 150, (b >> 31) != 0);
    }

    explicit Dyadic(double x) {
        const std::uint64_t b = bits_of(x);
        const std::uint64_t field = (b >> 52) & 0x7ffu;
        if (field == 0x7ffu) fail("double is not finite");
        const std::uint64_t fraction = b & ((std::uint64_t{1} << 52) - 1);
        const std::uint64_t integer = field == 0 ? fraction : (fraction | (std::uint64_t{1} << 52));
        *this = Dyadic(integer, field == 0 ? -1074 : static_cast<int>(field) - 1075, (b >> 63) != 0);
    }

    explicit Dyadic(int x) : Dyadic(static_cast<std::uint64_t>(x < 0 ? -static_cast<std::int64_t>(x) : x), 0, x < 0) {}

    // integer * 2^exponent, negated when negative.
    Dyadic(std::uint64_t integer, int exponent, bool negative) : exponent_(exponent), negative_(negative) {
        if (integer == 0) {
            exponent_ = 0;
            negative_ = false;
            return;
        }
        while ((integer & 1u) == 0) {
            integer >>= 1;
            ++exponent_;
        }
        integer_ = Magnitude::of(integer);
    }

    Dyadic(const Magnitude& integer, int exponent, bool negative)
        : integer_(integer), exponent_(exponent), negative_(negative) {
        normalize();
    }

    const Magnitude& integer_part() const { return integer_; }  // odd, or zero
    int exponent() const { return exponent_; }
    bool is_negative() const { return negative_; }
    bool is_zero() const { return integer_.is_zero(); }

    // The exponent of the leading bit: 2^e <= |x| < 2^(e + 1).  Not for zero.
    int leading_exponent() const { return exponent_ + integer_.bit_length() - 1; }

    Dyadic operator-() const {
        Dyadic r = *this;
        if (!r.is_zero()) r.negative_ = !r.negative_;
        return r;
    }

    // x * 2^n.
    Dyadic scaled(int n) const {
        Dyadic r = *this;
        if (!r.is_zero()) r.exponent_ += n;
        return r;
    }

    friend Dyadic operator+(const Dyadic& x, const Dyadic& y) {
        if (x.is_zero()) return y;
        if (y.is_zero()) return x;
        // Only the operand with the greater exponent needs shifting.
        if (x.exponent_ < y.exponent_) return sum(x.integer_, x.negative_, y.integer_.shifted_left(y.exponent_ - x.exponent_), y.negative_, x.exponent_);
        if (x.exponent_ > y.exponent_) return sum(x.integer_.shifted_left(x.exponent_ - y.exponent_), x.negative_, y.integer_, y.negative_, y.exponent_);
        return sum(x.integer_, x.negative_, y.integer_, y.negative_, x.exponent_);
    }

    friend Dyadic operator-(const Dyadic& x, const Dyadic& y) { return x + -y; }

    friend Dyadic operator*(const Dyadic& x, const Dyadic& y) {
        if (x.is_zero() || y.is_zero()) return Dyadic();
        return Dyadic(x.integer_ * y.integer_, x.exponent_ + y.exponent_, x.negative_ != y.negative_);
    }

    // -1, 0 or 1 as x is less than, equal to or greater than y.
    friend int compare(const Dyadic& x, const Dyadic& y) {
        if (x.negative_ != y.negative_ || x.is_zero() || y.is_zero()) {
            const int xs = x.is_zero() ? 0 : (x.negative_ ? -1 : 1);
            const int ys = y.is_zero() ? 0 : (y.negative_ ? -1 : 1);
            return xs < ys ? -1 : (xs > ys ? 1 : 0);
        }
        const int sign = x.negative_ ? -1 : 1;
        const int xl = x.leading_exponent(), yl = y.leading_exponent();
        if (xl != yl) return xl < yl ? -sign : sign;
        const int exponent = x.exponent_ < y.exponent_ ? x.exponent_ : y.exponent_;
        return sign * compare(x.integer_.shifted_left(x.exponent_ - exponent),
                              y.integer_.shifted_left(y.exponent_ - exponent));
    }

    friend bool operator==(const Dyadic& x, const Dyadic& y) { return compare(x, y) == 0; }
    friend bool operator!=(const Dyadic& x, const Dyadic& y) { return compare(x, y) != 0; }
    friend bool operator<(const Dyadic& x, const Dyadic& y) { return compare(x, y) < 0; }
    friend bool operator>(const Dyadic& x, const Dyadic& y) { return compare(x, y) > 0; }
    friend bool operator<=(const Dyadic& x, const Dyadic& y) { return compare(x, y) <= 0; }
    friend bool operator>=(const Dyadic& x, const Dyadic& y) { return compare(x, y) >= 0; }

    friend const Dyadic& min(const Dyadic& x, const Dyadic& y) { return y < x ? y : x; }
    friend const Dyadic& max(const Dyadic& x, const Dyadic& y) { return y > x ? y : x; }

private:
    static Dyadic sum(const Magnitude& x, bool x_negative, const Magnitude& y, bool y_negative, int exponent) {
        if (x_negative == y_negative) return Dyadic(x + y, exponent, x_negative);
        const int order = compare(x, y);
        if (order == 0) return Dyadic();
        return order > 0 ? Dyadic(x - y, exponent, x_negative) : Dyadic(y - x, exponent, y_negative);
    }

    void normalize() {
        if (integer_.is_zero()) {
            exponent_ = 0;
            negative_ = false;
            return;
        }
        const int zeros = integer_.trailing_zero_bits();
        if (zeros > 0) {
            integer_ = integer_.shifted_right(zeros);
            exponent_ += zeros;
        }
    }

    Magnitude integer_;
    int exponent_ = 0;
    bool negative_ = false;
};

using FloatDyadic = Dyadic<512>;
using DoubleDyadic = Dyadic<4608>;

namespace detail {

inline std::uint32_t signed_bits(bool negative, std::uint32_t magnitude_bits) {
    return negative ? magnitude_bits | 0x80000000u : magnitude_bits;
}

// |x| in a bracket of 26 to 64 bits: exact unless bits beyond 64 are cut.
template <int Bits>
Bracket dyadic_bracket(const Dyadic<Bits>& x) {
    const Magnitude<Bits>& integer = x.integer_part();
    const int length = integer.bit_length();
    if (length < 26) return Bracket{integer.low64() << (26 - length), x.exponent() - (26 - length), false};
    if (length <= 64) return Bracket{integer.low64(), x.exponent(), false};
    const int cut = length - 64;
    return Bracket{integer.shifted_right(cut).low64(), x.exponent() + cut, integer.any_bits_below(cut)};
}

// |numerator / denominator| in a bracket of 26 or 27 bits: the numerator is
// shifted so that the quotient's integer part has that many, then divided.
template <int Bits>
Bracket quotient_bracket(const Dyadic<Bits>& numerator, const Dyadic<Bits>& denominator) {
    const Magnitude<Bits>& n = numerator.integer_part();
    const Magnitude<Bits>& d = denominator.integer_part();
    const int shift = d.bit_length() - n.bit_length() + 26;  // 2^25 < n * 2^shift / d < 2^27
    bool remainder_left = false;
    const std::uint64_t q = shift >= 0 ? small_quotient(n.shifted_left(shift), d, remainder_left)
                                       : small_quotient(n, d.shifted_left(-shift), remainder_left);
    return Bracket{q, numerator.exponent() - denominator.exponent() - shift, remainder_left};
}

// sqrt(x) for x > 0 in a bracket of 26 bits: x is brought to an even
// exponent and an integer part of 52 or 53 bits (bits shifted out only make
// it inexact), whose integer square root is the bracket's q.
template <int Bits>
Bracket sqrt_bracket(const Dyadic<Bits>& x) {
    const Magnitude<Bits>& integer = x.integer_part();
    int exponent = x.exponent();
    int shift = 52 - integer.bit_length();
    if ((exponent - shift) % 2 != 0) ++shift;  // exponent - shift even; 52 or 53 bits
    exponent -= shift;
    bool lost = false;
    std::uint64_t radicand = 0;
    if (shift >= 0) {
        radicand = integer.shifted_left(shift).low64();
    } else {
        lost = integer.any_bits_below(-shift);
        radicand = integer.shifted_right(-shift).low64();
    }
    bool inexact = false;
    const std::uint64_t root = integer_sqrt(radicand, inexact);
    return Bracket{root, exponent / 2, inexact || lost};
}

}  // namespace detail

// The float nearest x, ties to even, as its bits; beyond the float range,
// infinity.  Zero is +0; a negative number nearer 0 than any float is -0.
template <int Bits>
std::uint32_t nearest_float_bits(const Dyadic<Bits>& x) {
    if (x.is_zero()) return 0;
    return detail::signed_bits(x.is_negative(), rounded_bits(detail::dyadic_bracket(x)));
}

// The float nearest numerator / denominator; the denominator must not be 0.
template <int Bits>
std::uint32_t nearest_float_bits(const Dyadic<Bits>& numerator, const Dyadic<Bits>& denominator) {
    if (denominator.is_zero()) fail("division by zero");
    if (numerator.is_zero()) return 0;
    return detail::signed_bits(numerator.is_negative() != denominator.is_negative(),
                                     rounded_bits(detail::quotient_bracket(numerator, denominator)));
}

// The float nearest sqrt(x), for x >= 0.
template <int Bits>
std::uint32_t nearest_float_bits_of_sqrt(const Dyadic<Bits>& x) {
    if (x.is_negative()) fail("square root of a negative number");
    if (x.is_zero()) return 0;
    return rounded_bits(detail::sqrt_bracket(x));
}

// The float nearest 1 - sqrt(x), for 0 <= x < 1/4, where the result lies in
// (1/2, 1] and keeps the bracket of sqrt(x) fine enough: 1 - (q + f) 2^s is
// (2^-s - q - 1 + (1 - f)) 2^s, exact only where f is 0.  Below 2^-30,
// sqrt(x) is too small to move 1 by half its lower step, 2^-25.
template <int Bits>
std::uint32_t nearest_float_bits_of_one_minus_sqrt(const Dyadic<Bits>& x) {
    if (x.is_negative() || x >= Dyadic<Bits>(std::uint64_t{1}, -2, false)) fail("1 - sqrt(x) needs 0 <= x < 1/4");
    if (x.is_zero()) return 0x3f800000u;
    if (x.leading_exponent() < -60) return 0x3f800000u;
    const Bracket root = detail::sqrt_bracket(x);
    const std::uint64_t one = std::uint64_t{1} << -root.scale;
    return rounded_bits(Bracket{one - root.q - (root.inexact ? 1u : 0u), root.scale, root.inexact});
}

}  // namespace exact

#endif  // NLOGIC_TESTS_EXACT_ORACLE_HPP

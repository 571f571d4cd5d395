// SPDX-License-Identifier: BSL-1.0
// Copyright 2026 The nlogic developers
//
// Exact arithmetic on binary fractions, for deciding the rare cases where a
// fast floating-point approximation cannot tell which float is nearest.
//
//   Dyadic<Limbs>      a signed number  ±magnitude · 2^exponent, the magnitude
//                      an unsigned integer of at most Limbs 32-bit limbs
//   Dyadic<L>(x)       exactly the value of a finite float or double x,
//                      subnormals included (-0 gives 0)
//   x + y, x - y, x * y, -x
//                      exact results
//   compare(x, y)      -1, 0 or 1 as x is less than, equal to or greater than y
//   x.sign()           -1, 0 or 1
//
// Everything is constexpr and noexcept, uses no floating-point rounding and
// gives the same result on every target.  The caller picks Limbs so that
// every intermediate fits: a sum needs the bits from the highest bit of
// either operand down to the lowest, a product the bits of both operands.
// A float spans at most 2^0 .. 2^-149 (5 limbs), a double in [0, 1]
// 2^0 .. 2^-1074 (34 limbs).

#ifndef NLOGIC_DETAIL_EXACT_HPP
#define NLOGIC_DETAIL_EXACT_HPP

#include <cstddef>
#include <cstdint>

#include "../version.hpp"

namespace nlogic {
inline namespace NLOGIC_ABI_NAMESPACE {
namespace detail {

// A non-negative finite double as significand · 2^exponent.
struct BinaryParts {
    std::uint64_t significand;
    int exponent;
};

// Finds the parts by exact scaling, for compilers without a constexpr bit cast.
constexpr BinaryParts parts_by_scaling(double magnitude) noexcept {
    int exponent = 0;
    // Halving stays exact while the value keeps at least 53 integer bits.
    while (magnitude >= 0x1p53) {
        magnitude *= 0x1p-1;
        ++exponent;
    }
    // Doubling is always exact; stop at an integer, or at the least exponent
    // of a double, where every double is an integer multiple of 2^-1074.
    while (magnitude < 0x1p20 && exponent - 32 >= -1074) {
        magnitude *= 0x1p32;
        exponent -= 32;
    }
    while (magnitude < 0x1p52 && exponent > -1074) {
        magnitude *= 2.0;
        --exponent;
    }
    return {static_cast<std::uint64_t>(magnitude), exponent};
}

constexpr BinaryParts parts_of(double magnitude) noexcept {
#if defined(NLOGIC_DETAIL_HAS_BIT_CAST)
    const std::uint64_t bits = __builtin_bit_cast(std::uint64_t, magnitude);
    const int biased_exponent = static_cast<int>((bits >> 52) & 0x7ffu);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased_exponent == 0) return {fraction, -1074};
    return {fraction | (std::uint64_t{1} << 52), biased_exponent - 1075};
#else
    return parts_by_scaling(magnitude);
#endif
}

template <int Limbs>
class Dyadic {
    static_assert(Limbs >= 2, "a double's significand needs two limbs");

public:
    // Zero.
    constexpr Dyadic() noexcept = default;

    // Exactly x; x must be finite.
    constexpr explicit Dyadic(double x) noexcept {
        negative_ = x < 0.0;
        const double magnitude = negative_ ? -x : x;
        if (!(magnitude > 0.0)) {
            negative_ = false;
            return;
        }
        const BinaryParts parts = parts_of(magnitude);
        limb_[0] = static_cast<std::uint32_t>(parts.significand);
        limb_[1] = static_cast<std::uint32_t>(parts.significand >> 32);
        size_ = 2;
        exponent_ = parts.exponent;
        normalize();
    }

    constexpr explicit Dyadic(float x) noexcept : Dyadic(static_cast<double>(x)) {}

    [[nodiscard]] constexpr int sign() const noexcept { return size_ == 0 ? 0 : negative_ ? -1 : 1; }

    constexpr Dyadic operator-() const noexcept {
        Dyadic result = *this;
        result.negative_ = size_ != 0 && !negative_;
        return result;
    }

    friend constexpr Dyadic operator+(const Dyadic& x, const Dyadic& y) noexcept { return sum(x, y, y.negative_); }
    friend constexpr Dyadic operator-(const Dyadic& x, const Dyadic& y) noexcept { return sum(x, y, !y.negative_); }

    friend constexpr Dyadic operator*(const Dyadic& x, const Dyadic& y) noexcept {
        Dyadic product;
        if (x.size_ == 0 || y.size_ == 0) return product;
        for (int i = 0; i < x.size_; ++i) {
            std::uint64_t carry = 0;
            for (int j = 0; j < y.size_; ++j) {
                // At most (2^32 - 1)^2 + 2 (2^32 - 1) = 2^64 - 1: no overflow.
                const std::uint64_t t = product.limb_[i + j] +
                                        static_cast<std::uint64_t>(x.limb_[i]) * y.limb_[j] + carry;
                product.limb_[i + j] = static_cast<std::uint32_t>(t);
                carry = t >> 32;
            }
            if (i + y.size_ < Limbs) product.limb_[i + y.size_] = static_cast<std::uint32_t>(carry);
        }
        product.size_ = x.size_ + y.size_ < Limbs ? x.size_ + y.size_ : Limbs;
        product.exponent_ = x.exponent_ + y.exponent_;
        product.negative_ = x.negative_ != y.negative_;
        product.normalize();
        return product;
    }

    friend constexpr int compare(const Dyadic& x, const Dyadic& y) noexcept { return (x - y).sign(); }

private:
    // x + y, with y taken as negative when y_negative.
    static constexpr Dyadic sum(const Dyadic& x, const Dyadic& y, bool y_negative) noexcept {
        if (y.size_ == 0) return x;
        Dyadic b = y;
        b.negative_ = y_negative;
        if (x.size_ == 0) return b;
        const int exponent = x.exponent_ < y.exponent_ ? x.exponent_ : y.exponent_;
        Dyadic a = x.aligned_to(exponent);
        b = b.aligned_to(exponent);
        if (a.negative_ == b.negative_) {
            a.add_magnitude(b);
            return a;
        }
        const int order = compare_magnitudes(a, b);
        if (order == 0) return Dyadic();
        if (order < 0) {
            b.subtract_magnitude(a);
            return b;
        }
        a.subtract_magnitude(b);
        return a;
    }

    // The same value with the given exponent, which is at most exponent_.
    constexpr Dyadic aligned_to(int exponent) const noexcept {
        const int shift = exponent_ - exponent;
        const int whole = shift / 32;
        const int bits = shift % 32;
        Dyadic result;
        result.exponent_ = exponent;
        result.negative_ = negative_;
        for (int i = 0; i < size_ && i + whole < Limbs; ++i) {
            const std::uint64_t wide = static_cast<std::uint64_t>(limb_[i]) << bits;
            result.limb_[i + whole] |= static_cast<std::uint32_t>(wide);
            if (i + whole + 1 < Limbs) result.limb_[i + whole + 1] |= static_cast<std::uint32_t>(wide >> 32);
        }
        result.size_ = size_ + whole + 1 < Limbs ? size_ + whole + 1 : Limbs;
        result.trim();
        return result;
    }

    static constexpr int compare_magnitudes(const Dyadic& a, const Dyadic& b) noexcept {
        if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_ - 1; i >= 0; --i) {
            if (a.limb_[i] != b.limb_[i]) return a.limb_[i] < b.limb_[i] ? -1 : 1;
        }
        return 0;
    }

    // Adds the magnitude of b, which has the same exponent.
    constexpr void add_magnitude(const Dyadic& b) noexcept {
        const int size = size_ > b.size_ ? size_ : b.size_;
        std::uint64_t carry = 0;
        for (int i = 0; i < size; ++i) {
            const std::uint64_t t = static_cast<std::uint64_t>(limb_[i]) + b.limb_[i] + carry;
            limb_[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        size_ = size;
        if (carry != 0 && size_ < Limbs) limb_[size_++] = static_cast<std::uint32_t>(carry);
        normalize();
    }

    // Subtracts the magnitude of b, which has the same exponent and is smaller.
    constexpr void subtract_magnitude(const Dyadic& b) noexcept {
        std::uint64_t borrow = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t subtrahend = static_cast<std::uint64_t>(b.limb_[i]) + borrow;
            const std::uint64_t minuend = limb_[i];
            borrow = minuend < subtrahend ? 1 : 0;
            limb_[i] = static_cast<std::uint32_t>(minuend + (borrow << 32) - subtrahend);
        }
        normalize();
    }

    // Drops the zero limbs at the top.
    constexpr void trim() noexcept {
        while (size_ > 0 && limb_[size_ - 1] == 0) --size_;
    }

    // Drops the zero limbs at both ends, so that equal values look alike.
    constexpr void normalize() noexcept {
        trim();
        if (size_ == 0) {
            exponent_ = 0;
            negative_ = false;
            return;
        }
        int low = 0;
        while (limb_[low] == 0) ++low;
        if (low == 0) return;
        for (int i = 0; i < size_; ++i) limb_[i] = i + low < size_ ? limb_[i + low] : 0;
        size_ -= low;
        exponent_ += 32 * low;
    }

    std::uint32_t limb_[static_cast<std::size_t>(Limbs)] = {};  // the magnitude, least significant limb first
    int size_ = 0;                    // limbs in use; 0 for zero
    int exponent_ = 0;
    bool negative_ = false;
};

}  // namespace detail
}  // inline namespace NLOGIC_ABI_NAMESPACE
}  // namespace nlogic

#endif  // NLOGIC_DETAIL_EXACT_HPP

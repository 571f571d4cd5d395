// Decimal text of rejected numbers where std::to_chars cannot give it:
// integers of any width, 128 bits included, and long double in shortest
// decimal, exact for every binary format, whatever the standard library.

#ifndef NLOGIC_DETAIL_DECIMAL_HPP
#define NLOGIC_DETAIL_DECIMAL_HPP

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "../version.hpp"

namespace nlogic {
inline namespace NLOGIC_ABI_NAMESPACE {
namespace detail {

// The 128-bit integers, where the compiler has them: named here with
// __extension__, since -std=c++17 neither counts them as integral types nor
// lets -Wpedantic pass their names.
#if defined(__SIZEOF_INT128__)
__extension__ typedef __int128 int128;
__extension__ typedef unsigned __int128 uint128;
template <class T>
inline constexpr bool is_int128_v = std::is_same_v<T, int128> || std::is_same_v<T, uint128>;
#else
template <class T>
inline constexpr bool is_int128_v = false;
#endif

// Any integer, character type or bool in decimal: the digits of its
// magnitude, after a minus sign when it is negative.
template <class Integer>
std::string integer_text(Integer value) {
#if defined(__SIZEOF_INT128__)
    using Unsigned = std::conditional_t<is_int128_v<Integer>, uint128, unsigned long long>;
#else
    using Unsigned = unsigned long long;
#endif
    constexpr bool is_signed = static_cast<Integer>(-1) < static_cast<Integer>(0);
    Unsigned magnitude = static_cast<Unsigned>(value);
    bool negative = false;
    if constexpr (is_signed) {
        if (value < 0) {
            negative = true;
            magnitude = Unsigned{0} - magnitude;
        }
    }
    char digits[40];  // 2^128 has 39 digits
    char* const end = digits + sizeof digits;
    char* first = end;
    do {
        *--first = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) *--first = '-';
    return std::string(first, end);
}

// An unsigned integer of up to 17,280 bits: room for the exact value of any
// IEEE binary64, x87 80-bit or binary128 number scaled to an integer, with
// just the operations the shortest-digits search needs.
class BigUnsigned {
public:
    explicit BigUnsigned(std::uint64_t value = 0) noexcept {
        words_[0] = static_cast<std::uint32_t>(value);
        words_[1] = static_cast<std::uint32_t>(value >> 32);
        size_ = words_[1] != 0 ? 2 : (words_[0] != 0 ? 1 : 0);
    }

    void multiply(std::uint32_t factor) noexcept {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{words_[i]} * factor + carry;
            words_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) words_[size_++] = static_cast<std::uint32_t>(carry);
    }

    void multiply_by_power_of_ten(int exponent) noexcept {
        for (; exponent >= 9; exponent -= 9) multiply(1000000000u);
        for (; exponent > 0; --exponent) multiply(10u);
    }

    void multiply_by_power_of_two(int exponent) noexcept {
        if (size_ == 0) return;
        const int whole_words = exponent / 32;
        const int bits = exponent % 32;
        if (bits != 0) {
            std::uint32_t carry = 0;
            for (int i = 0; i < size_; ++i) {
                const std::uint32_t word = words_[i];
                words_[i] = (word << bits) | carry;
                carry = word >> (32 - bits);
            }
            if (carry != 0) words_[size_++] = carry;
        }
        if (whole_words != 0) {
            for (int i = size_ - 1; i >= 0; --i) words_[i + whole_words] = words_[i];
            for (int i = 0; i < whole_words; ++i) words_[i] = 0;
            size_ += whole_words;
        }
    }

    // Divides by divisor, which must not be 0; returns the remainder.
    std::uint32_t divide(std::uint32_t divisor) noexcept {
        std::uint64_t remainder = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            const std::uint64_t dividend = remainder << 32 | words_[i];
            words_[i] = static_cast<std::uint32_t>(dividend / divisor);
            remainder = dividend % divisor;
        }
        while (size_ > 0 && words_[size_ - 1] == 0) --size_;
        return static_cast<std::uint32_t>(remainder);
    }

    bool is_zero() const noexcept { return size_ == 0; }

    void add(const BigUnsigned& other) noexcept {
        std::uint64_t carry = 0;
        const int longer = size_ > other.size_ ? size_ : other.size_;
        for (int i = 0; i < longer; ++i) {
            const std::uint64_t sum = std::uint64_t{word(i)} + other.word(i) + carry;
            words_[i] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        size_ = longer;
        if (carry != 0) words_[size_++] = static_cast<std::uint32_t>(carry);
    }

    // Requires other <= *this.
    void subtract(const BigUnsigned& other) noexcept {
        std::uint32_t borrow = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t taken = std::uint64_t{other.word(i)} + borrow;
            borrow = words_[i] < taken ? 1u : 0u;
            words_[i] = static_cast<std::uint32_t>(std::uint64_t{words_[i]} - taken);
        }
        while (size_ > 0 && words_[size_ - 1] == 0) --size_;
    }

    // Negative, zero or positive as x < y, x == y, x > y.
    friend int compare(const BigUnsigned& x, const BigUnsigned& y) noexcept {
        if (x.size_ != y.size_) return x.size_ < y.size_ ? -1 : 1;
        for (int i = x.size_ - 1; i >= 0; --i) {
            if (x.words_[i] != y.words_[i]) return x.words_[i] < y.words_[i] ? -1 : 1;
        }
        return 0;
    }

    friend BigUnsigned sum(BigUnsigned x, const BigUnsigned& y) noexcept {
        x.add(y);
        return x;
    }

private:
    std::uint32_t word(int i) const noexcept { return i < size_ ? words_[i] : 0u; }

    std::uint32_t words_[540];
    int size_;
};

// A finite binary number: (-1)^negative * significand * 2^exponent, with
// the significand below 2^precision and the exponent at least
// least_exponent, the exponent of the format's subnormals.
struct BinaryNumber {
    bool negative;
    std::uint64_t significand_high;  // bits 64 and up
    std::uint64_t significand_low;
    int exponent;
    int precision;
    int least_exponent;
};

// Shortest decimal digits of a number, v = 0.digits * 10^exponent.
struct ShortestDigits {
    char digits[40];
    int length;
    int exponent;
};

// The fewest decimal digits that read back as the number, by exact integer
// arithmetic (Steele and White's free-format method, as Burger and Dybvig
// give it): r/s is the number, m_plus/s and m_minus/s the distances to the
// halfway points to its neighbours, which round back to it when the
// significand is even.  Of two shortest candidates the nearer is chosen, an
// exact tie going to the even digit.  The significand must not be 0.
inline ShortestDigits shortest_digits(const BinaryNumber& x) noexcept {
    const bool even = (x.significand_low & 1u) == 0;
    // At a power of two the gap to the number below is half the gap above.
    const bool is_power_of_two = x.precision > 64
                                     ? x.significand_high == std::uint64_t{1} << (x.precision - 65) && x.significand_low == 0
                                     : x.significand_high == 0 && x.significand_low == std::uint64_t{1} << (x.precision - 1);
    const bool lower_gap_is_half = is_power_of_two && x.exponent > x.least_exponent;
    BigUnsigned r(x.significand_high);
    r.multiply_by_power_of_two(64);
    r.add(BigUnsigned(x.significand_low));
    BigUnsigned s(1);
    BigUnsigned m_plus(1);
    BigUnsigned m_minus(1);
    const int gap = lower_gap_is_half ? 2 : 1;
    r.multiply_by_power_of_two(gap);
    m_plus.multiply_by_power_of_two(gap - 1);
    if (x.exponent >= 0) {
        r.multiply_by_power_of_two(x.exponent);
        m_plus.multiply_by_power_of_two(x.exponent);
        m_minus.multiply_by_power_of_two(x.exponent);
        s.multiply_by_power_of_two(gap);
    } else {
        s.multiply_by_power_of_two(gap - x.exponent);
    }

    // An estimate of the decimal exponent, at most one too small, then put right.
    const double significand = static_cast<double>(x.significand_high) * 18446744073709551616.0 +
                               static_cast<double>(x.significand_low);
    int exponent = static_cast<int>(std::ceil(std::log10(significand) + x.exponent * 0.30102999566398120 - 1e-9));
    if (exponent >= 0) {
        s.multiply_by_power_of_ten(exponent);
    } else {
        r.multiply_by_power_of_ten(-exponent);
        m_plus.multiply_by_power_of_ten(-exponent);
        m_minus.multiply_by_power_of_ten(-exponent);
    }
    const auto reaches = [even](const BigUnsigned& high, const BigUnsigned& limit) {
        const int order = compare(high, limit);
        return even ? order >= 0 : order > 0;
    };
    while (reaches(sum(r, m_plus), s)) {
        s.multiply(10);
        ++exponent;
    }
    for (;;) {
        BigUnsigned high = sum(r, m_plus);
        high.multiply(10);
        if (reaches(high, s)) break;
        r.multiply(10);
        m_plus.multiply(10);
        m_minus.multiply(10);
        --exponent;
    }

    ShortestDigits result{};
    result.exponent = exponent;
    for (;;) {
        r.multiply(10);
        m_plus.multiply(10);
        m_minus.multiply(10);
        int digit = 0;
        while (compare(r, s) >= 0) {
            r.subtract(s);
            ++digit;
        }
        const int below = compare(r, m_minus);
        const bool low_reached = even ? below <= 0 : below < 0;
        const bool high_reached = reaches(sum(r, m_plus), s);
        if (low_reached && high_reached) {
            BigUnsigned twice = r;
            twice.multiply(2);
            const int order = compare(twice, s);
            if (order > 0 || (order == 0 && digit % 2 == 1)) ++digit;
        } else if (high_reached) {
            ++digit;
        }
        result.digits[result.length++] = static_cast<char>('0' + digit);
        if (low_reached || high_reached) return result;
    }
}

// The decimal digits of a whole number significand * 2^exponent, exponent >= 0.
inline std::string whole_number_digits(const BinaryNumber& x) {
    BigUnsigned n(x.significand_high);
    n.multiply_by_power_of_two(64);
    n.add(BigUnsigned(x.significand_low));
    n.multiply_by_power_of_two(x.exponent);
    std::string digits;
    while (!n.is_zero()) {
        std::uint32_t group = n.divide(1000000000u);
        for (int i = 0; i < 9; ++i, group /= 10) digits.insert(digits.begin(), static_cast<char>('0' + group % 10));
    }
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

// The number as std::to_chars(first, last, value) writes a floating-point
// value: the shorter of plain and exponent notation (plain on a tie),
// "inf", "-inf", "nan" and "-nan" for the others.
inline std::string shortest_text(const BinaryNumber& x) {
    std::string text = x.negative ? "-" : "";
    if (x.significand_high == 0 && x.significand_low == 0) return text.append(1, '0');
    const ShortestDigits shortest = shortest_digits(x);
    const std::string digits(shortest.digits, static_cast<std::size_t>(shortest.length));
    const int length = shortest.length;
    const int point = shortest.exponent;  // digits before the decimal point

    const int scientific_exponent = point - 1;
    const int magnitude = scientific_exponent < 0 ? -scientific_exponent : scientific_exponent;
    const int exponent_digits = magnitude >= 1000 ? 4 : magnitude >= 100 ? 3 : 2;
    const int scientific_length = length + (length > 1 ? 1 : 0) + 2 + exponent_digits;
    int plain_length = 0;
    if (point <= 0) {
        plain_length = 2 - point + length;                 // 0.000ddd
    } else if (point >= length) {
        plain_length = point;                              // ddd000
    } else {
        plain_length = length + 1;                         // dd.ddd
    }

    // Built by appending only: GCC 12's -Wrestrict misreads operator+ on
    // strings here.
    const std::size_t whole_digits = point > 0 ? static_cast<std::size_t>(point) : 0u;
    if (plain_length <= scientific_length) {
        if (point <= 0) {
            text.append("0.").append(static_cast<std::size_t>(-point), '0').append(digits);
        } else if (point > length && x.exponent >= 0) {
            // A whole number wider than its shortest digits is written as
            // printf's %.0f writes it: all of its digits, exact.
            text.append(whole_number_digits(x));
        } else if (point >= length) {
            text.append(digits).append(whole_digits - digits.size(), '0');
        } else {
            text.append(digits, 0, whole_digits).append(1, '.').append(digits, whole_digits, std::string::npos);
        }
        return text;
    }
    text.append(1, digits[0]);
    if (length > 1) text.append(1, '.').append(digits, 1, std::string::npos);
    text.append(scientific_exponent < 0 ? "e-" : "e+");
    const std::string exponent_text = integer_text(magnitude);
    if (exponent_text.size() < 2) text.append(1, '0');
    return text.append(exponent_text);
}

// The parts of a double, read from its bits.
inline std::string double_text_by_digits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7ff) return fraction != 0 ? (negative ? "-nan" : "nan") : (negative ? "-inf" : "inf");
    const BinaryNumber x{negative, 0, biased == 0 ? fraction : fraction | std::uint64_t{1} << 52,
                         biased == 0 ? -1074 : biased - 1075, 53, -1074};
    return shortest_text(x);
}

// long double from its bits, in the two wide formats libc++ is found with:
// x87's 80-bit extended format and IEEE binary128, both little-endian.
#if defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ && \
    LDBL_MAX_EXP == 16384 && (LDBL_MANT_DIG == 64 || LDBL_MANT_DIG == 113)
#define NLOGIC_READS_LONG_DOUBLE_BITS 1
inline std::string long_double_text_by_digits(long double value) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof bytes);
    std::uint64_t low = 0;   // bits 0 to 63
    std::uint64_t high = 0;  // bits 64 to 127; x87 uses the lowest 16 of them
    for (std::size_t i = 8; i-- > 0;) low = low << 8 | bytes[i];
    for (std::size_t i = sizeof bytes < 16 ? sizeof bytes : 16; i-- > 8;) high = high << 8 | bytes[i];
    constexpr int least_exponent = LDBL_MIN_EXP - LDBL_MANT_DIG;
#if LDBL_MANT_DIG == 64
    // The integer bit is explicit, bit 63; a number without it is invalid.
    const bool negative = (high & 0x8000u) != 0;
    const int biased = static_cast<int>(high & 0x7fffu);
    const bool integer_bit = (low >> 63) != 0;
    if (biased == 0x7fff && (low << 1) == 0) return negative ? "-inf" : "inf";
    if (biased == 0x7fff || (biased != 0 && !integer_bit)) return negative ? "-nan" : "nan";
    const BinaryNumber x{negative, 0, low, biased == 0 ? least_exponent : biased - 16383 - 63, 64, least_exponent};
#else
    const std::uint64_t top_bit = std::uint64_t{1} << 63;
    const std::uint64_t integer_bit = std::uint64_t{1} << 48;
    const bool negative = (high & top_bit) != 0;
    const int biased = static_cast<int>((high >> 48) & 0x7fffu);
    const std::uint64_t fraction_high = high & (integer_bit - 1);
    if (biased == 0x7fff) {
        if (fraction_high == 0 && low == 0) return negative ? "-inf" : "inf";
        return negative ? "-nan" : "nan";
    }
    const BinaryNumber x{negative, biased == 0 ? fraction_high : fraction_high | integer_bit, low,
                         biased == 0 ? least_exponent : biased - 16383 - 112, 113, least_exponent};
#endif
    return shortest_text(x);
}
#endif

// long double in shortest decimal.  std::to_chars gives it where it is known
// exact: where long double is double, and in libstdc++.  libc++ (19 at least)
// rounds a wider long double to double first, so there the digits are found
// here.
inline std::string long_double_text(long double value) {
#if LDBL_MANT_DIG != DBL_MANT_DIG && !defined(__GLIBCXX__) && defined(NLOGIC_READS_LONG_DOUBLE_BITS)
    return long_double_text_by_digits(value);
#else
    char digits[64];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, written.ptr);
#endif
}

}  // namespace detail
}  // inline namespace NLOGIC_ABI_NAMESPACE
}  // namespace nlogic

#endif  // NLOGIC_DETAIL_DECIMAL_HPP

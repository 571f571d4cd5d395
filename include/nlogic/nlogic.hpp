// SPDX-License-Identifier: BSL-1.0
// Copyright 2026 The nlogic developers

// nlogic: graded ("fuzzy") truth values.
//
// A truth value is one single-precision number in [0, 1]: 0 is false, 1 is
// true, and everything between is a degree of truth.  Values are made from
// loosely typed input with New, combined with Not, And and Or, compared with
// Less and Equal, and viewed as a crisp bool, a double or a percentage text.
//
//     auto [value, err] = nlogic::New(0.25);   // err is empty: 0.25 is a double
//     value.Not().String();                    // "75%"
//
// Every result is exact IEEE single precision on every target, 32-bit x87
// included, whatever the consumer's floating-point flags.  Failures are
// returned, never printed or logged, and thrown only as std::bad_alloc when
// there is no memory for an error's message.
//
// std::format and {fmt} support are in nlogic/format.hpp and nlogic/fmt.hpp.

#ifndef NLOGIC_NLOGIC_HPP
#define NLOGIC_NLOGIC_HPP

#include "version.hpp"

#include <any>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#if __has_include(<version>)
#include <version>
#endif
#if defined(__cpp_impl_three_way_comparison) && defined(__cpp_lib_three_way_comparison)
#include <compare>
#endif

#include "detail/decimal.hpp"

namespace nlogic {
inline namespace NLOGIC_ABI_NAMESPACE {

// The one failure the library reports: an input of a kind that is not a
// number or a boolean.  An absent error (an empty std::optional<Error>) means
// success.
class Error {
public:
    explicit Error(std::string message) : message_(std::move(message)) {}

    // The text of the failure: UTF-8, with the rejected input's text copied
    // in byte for byte, valid UTF-8 or not.
    const std::string& message() const noexcept { return message_; }

    friend bool operator==(const Error& x, const Error& y) noexcept { return x.message_ == y.message_; }
    friend bool operator!=(const Error& x, const Error& y) noexcept { return !(x == y); }

private:
    std::string message_;
};

namespace detail {

// The integer kind New and Set take is "int, 32 bits": std::int32_t, and
// int wherever int is 32 bits wide.  Where std::int32_t is long (newlib's
// targets), both int and long are accepted; elsewhere they are one type.
template <class T>
inline constexpr bool is_accepted_integer_v =
    std::is_same_v<T, std::int32_t> ||
    (std::is_same_v<T, int> && std::numeric_limits<int>::digits == 31);

// The input kinds New and Set take a number from, matched exactly: no
// promotion, so unsigned, char, int64_t and the like are rejected, and so is
// long unless it is std::int32_t.
template <class T>
inline constexpr bool is_accepted_v =
    std::is_same_v<T, float> || std::is_same_v<T, double> ||
    is_accepted_integer_v<T> || std::is_same_v<T, bool>;

constexpr bool in_constant_evaluation() noexcept {
#if defined(__cpp_lib_is_constant_evaluated)
    return std::is_constant_evaluated();
#elif defined(__has_builtin)
#if __has_builtin(__builtin_is_constant_evaluated)
    return __builtin_is_constant_evaluated();
#else
    return false;
#endif
#else
    return false;
#endif
}

// Rounds a float result to single precision.  Where the compiler keeps float
// results in wider registers (32-bit x87, FLT_EVAL_METHOD != 0), a plain cast
// or assignment may leave the excess precision in place; only a store to
// memory is sure to round.  Elsewhere this is the identity and costs nothing.
constexpr float rounded(float x) noexcept {
#if FLT_EVAL_METHOD != 0
    if (!in_constant_evaluation()) {
        volatile float stored = x;
        return stored;
    }
#endif
    return x;
}

// The bits of a float, read without a comparison, so that no floating-point
// flag (-ffinite-math-only, -fno-signed-zeros) can assume NaN or the sign of
// zero away.
constexpr std::uint32_t bits_of(float x) noexcept {
#if defined(NLOGIC_DETAIL_HAS_BIT_CAST)
    return __builtin_bit_cast(std::uint32_t, x);
#else
    // Correct at run time; a compiler without the builtin cannot evaluate
    // to_chars in a constant expression.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
#endif
}

constexpr bool is_nan_bits(std::uint32_t bits) noexcept { return (bits & 0x7fffffffu) > 0x7f800000u; }

// Keeps a number inside [0, 1].  Both tests are ordered comparisons, so NaN
// and negative zero pass through unchanged.
constexpr float clamped(float x) noexcept {
    if (x < 0.0f) return 0.0f;
    if (x > 1.0f) return 1.0f;
    return x;
}

template <class T>
constexpr float number_for(T input) noexcept {
    static_assert(is_accepted_v<T>);
    if constexpr (std::is_same_v<T, bool>) {
        return input ? 1.0f : 0.0f;
    } else if constexpr (is_accepted_integer_v<T>) {
        // Every int converts to a float of the same sign, so the clamp of the
        // converted value can be decided on the int itself.
        return input >= 1 ? 1.0f : 0.0f;
    } else if constexpr (std::is_same_v<T, double>) {
        // The cast rounds to nearest, ties to even; a tiny negative becomes
        // negative zero, which the clamp keeps.  Beyond the float range an
        // IEC 559 cast gives an infinity, which the clamp takes to 0 or 1;
        // constant evaluation and other arithmetic reject such a cast, so
        // there the clamp is decided first.
        if (!std::numeric_limits<float>::is_iec559 || in_constant_evaluation()) {
            if (input > 1.0) return 1.0f;
            if (input < -1.0) return 0.0f;
        }
        return clamped(rounded(static_cast<float>(input)));
    } else {
        return clamped(rounded(input));
    }
}

struct Conversion {
    float log;                  // the number, in [0, 1], NaN or -0
    std::optional<Error> err;   // present when the input was rejected
};

// Converts any input to a number in [0, 1], or rejects it with 0 and an
// error (defined below, with the texts of rejected inputs).
template <class T>
Conversion float32ForValue(const T& val);
inline Conversion float32ForValue(const std::any& val);

// The number a std::any holds when it holds one of the accepted kinds.
inline std::optional<float> number_held(const std::any& val) noexcept;

// The standard library's classes have no volatile member functions, so a
// volatile std::string, std::string_view or std::any is read as the plain
// object: the only way to read it at all.
template <class T>
const std::remove_cv_t<T>& unqualified(const T& input) noexcept {
    return const_cast<const std::remove_cv_t<T>&>(input);
}

}  // namespace detail

struct NewResult;
class NLogic;

// Writes the text of value.String() into [first, last), at most 4
// characters.  Returns: {the end of the text, std::errc()}, or, when the
// text does not fit, {last, std::errc::value_too_large} with nothing
// written.  Allocates nothing.
constexpr std::to_chars_result to_chars(char* first, char* last, NLogic value) noexcept;

namespace detail {
struct Access;
}  // namespace detail

// A degree of truth in [0, 1]; NaN and negative zero are kept as given.
// A plain value: trivially copyable, the size of a float, and every
// operation but Set leaves its operands alone and returns a new value.
class NLogic {
public:
    // False: holds 0.
    constexpr NLogic() noexcept = default;

    // A value from one of the accepted kinds (float, double, std::int32_t,
    // int where it is 32 bits, bool), clamped into [0, 1] as New does.  It cannot fail, so it can be
    // used in constant expressions; other kinds do not compile here.
    template <class T, std::enable_if_t<detail::is_accepted_v<T>, int> = 0>
    constexpr explicit NLogic(T number) noexcept : val(detail::number_for(number)) {}

    // Effects: takes a number from input as New does and stores it, or 0
    // when input is rejected.  Returns: the error of a rejected input.
    template <class T>
    [[nodiscard]] std::optional<Error> Set(const T& input) {
        if constexpr (detail::is_accepted_v<std::remove_cv_t<T>>) {
            val = detail::number_for<std::remove_cv_t<T>>(input);
            return std::nullopt;
        } else {
            detail::Conversion conversion = detail::float32ForValue(input);
            val = conversion.log;
            return std::move(conversion.err);
        }
    }

    // True when the degree is at least 0.5.  NaN is false.
    [[nodiscard]] constexpr bool Bool() const noexcept { return val >= 0.5f; }

    // The degree widened exactly to double: 0.1 reads back as 0.10000000149011612.
    [[nodiscard]] constexpr double Float() const noexcept { return static_cast<double>(val); }

    // The degree as a percentage, "%.0f%%" of the single-precision product
    // val * 100, halves to even: "0%", "12%" for 0.125, "100%", "-0%",
    // "NaN%"; NaN and -0 are told by their bits.  At most 4 characters,
    // within the inline buffer of a std::string with the small-string
    // optimisation (not the old copy-on-write one); nlogic::to_chars writes
    // the same text with no string at all.
    [[nodiscard]] std::string String() const;

    // A new value with the same bits.
    [[nodiscard]] constexpr NLogic Copy() const noexcept { return *this; }

    // 1 - val in single precision: 0 gives 1, 1 gives +0, -0 gives 1, NaN stays NaN.
    [[nodiscard]] constexpr NLogic Not() const noexcept {
        return exactly(detail::rounded(1.0f - val));
    }

    // The least of this value and every operand.  Operands are visited rest
    // first, in order, then first; a candidate replaces the running minimum
    // only when strictly less, so a NaN operand is passed over, a NaN
    // receiver stays, and of two equal zeros the earlier one is kept.
    template <class... Rest>
    [[nodiscard]] constexpr NLogic And(const NLogic& first, const Rest&... rest) const noexcept {
        static_assert((std::is_same_v<Rest, NLogic> && ...), "And takes truth values");
        float min = val;
        ((min = rest.val < min ? rest.val : min), ...);
        return exactly(first.val < min ? first.val : min);
    }

    // The greatest of this value and every operand; visited and compared as
    // in And, replacing only when strictly greater.
    template <class... Rest>
    [[nodiscard]] constexpr NLogic Or(const NLogic& first, const Rest&... rest) const noexcept {
        static_assert((std::is_same_v<Rest, NLogic> && ...), "Or takes truth values");
        float max = val;
        ((max = rest.val > max ? rest.val : max), ...);
        return exactly(first.val > max ? first.val : max);
    }

    // IEEE val < other.val: false when either side is NaN.
    [[nodiscard]] constexpr bool Less(const NLogic& other) const noexcept { return val < other.val; }

    // IEEE val == other.val: -0 equals +0, and NaN equals nothing, itself included.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfloat-equal"  // exact equality is the operation
#endif
    [[nodiscard]] constexpr bool Equal(const NLogic& other) const noexcept { return val == other.val; }
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

    // Aliases for code that reads like logic; each means exactly the
    // operation it names.  There is no &&, || or ! (they would lose
    // short-circuit evaluation and the plain meaning of !), and no
    // conversion to bool: a value becomes crisp only through Bool().
    friend constexpr NLogic operator~(const NLogic& x) noexcept { return x.Not(); }
    friend constexpr NLogic operator&(const NLogic& x, const NLogic& y) noexcept { return x.And(y); }
    friend constexpr NLogic operator|(const NLogic& x, const NLogic& y) noexcept { return x.Or(y); }
    friend constexpr bool operator==(const NLogic& x, const NLogic& y) noexcept { return x.Equal(y); }
    friend constexpr bool operator!=(const NLogic& x, const NLogic& y) noexcept { return !x.Equal(y); }
    friend constexpr bool operator<(const NLogic& x, const NLogic& y) noexcept { return x.Less(y); }
    friend constexpr bool operator>(const NLogic& x, const NLogic& y) noexcept { return y.Less(x); }
    friend constexpr bool operator<=(const NLogic& x, const NLogic& y) noexcept { return x.val <= y.val; }
    friend constexpr bool operator>=(const NLogic& x, const NLogic& y) noexcept { return x.val >= y.val; }
#if defined(__cpp_impl_three_way_comparison) && defined(__cpp_lib_three_way_comparison)
    // IEEE's order, which is partial: NaN is unordered with every value, and
    // -0 is equivalent to +0.  The operators above are kept, so <, ==
    // and the rest mean what they meant before C++20.
    friend constexpr std::partial_ordering operator<=>(const NLogic& x, const NLogic& y) noexcept {
        return x.val <=> y.val;
    }
#endif

private:
    template <class T>
    friend NewResult New(const T& val);
    friend struct detail::Access;
    friend struct TotalOrder;
    friend constexpr std::to_chars_result to_chars(char* first, char* last, NLogic value) noexcept;

    // Results of the operations are already in range: no clamp.
    static constexpr NLogic exactly(float number) noexcept {
        NLogic result;
        result.val = number;
        return result;
    }

    float val = 0.0f;
};

// A total order for sorting and for ordered containers, where IEEE's <
// would break them (NaN is neither less nor greater than anything):
// every NaN last, all equivalent, then -0 before +0, otherwise by value.
//     std::sort(values.begin(), values.end(), nlogic::TotalOrder());
//     std::set<nlogic::NLogic, nlogic::TotalOrder> seen;
struct TotalOrder {
    [[nodiscard]] constexpr bool operator()(const NLogic& x, const NLogic& y) const noexcept {
        return key(x.val) < key(y.val);
    }

private:
    // The bits as an unsigned number in the order wanted: negative values
    // reversed below the positive ones, NaN above everything.
    static constexpr std::uint32_t key(float number) noexcept {
        const std::uint32_t bits = detail::bits_of(number);
        if (detail::is_nan_bits(bits)) return 0xffffffffu;
        return (bits >> 31) != 0 ? ~bits : bits | 0x80000000u;
    }
};

namespace detail {
// The number inside a truth value, for the library's other headers: their
// results are already in range, so they are stored without a clamp.
struct Access {
    static constexpr float number(NLogic x) noexcept { return x.val; }
    static constexpr NLogic truth(float number) noexcept { return NLogic::exactly(number); }
};
}  // namespace detail

// The value that input stands for, with the error of a rejected input.
struct NewResult {
    NLogic value;
    std::optional<Error> err;
};

namespace detail {
// The rejection path of New, kept out of line so that New stays small
// enough to inline.
template <class T>
NewResult rejected_result(const T& val);
}  // namespace detail

// Makes a truth value from input of any type, matched on its exact type:
//   float               the value itself
//   double              rounded to the nearest float, ties to even
//   std::int32_t, and int where it is 32 bits:
//                       0 for 0 and below, 1 for 1 and above
//   bool                1 for true, 0 for false
// then clamped into [0, 1]; NaN and -0 pass unchanged.  A std::any is
// dispatched on the type it holds.  Any other type (other integer widths,
// text, nullptr, an empty std::any, ...) gives the value 0 and an Error
// "float32ForValue(): <input> не является числом или логическим значением".
template <class T>
[[nodiscard]] NewResult New(const T& val) {
    using Kind = std::remove_cv_t<T>;
    if constexpr (detail::is_accepted_v<Kind>) {
        return {NLogic(static_cast<Kind>(val)), std::nullopt};
    } else if constexpr (std::is_same_v<Kind, std::any>) {
        if (const std::optional<float> number = detail::number_held(detail::unqualified(val))) {
            return {NLogic::exactly(*number), std::nullopt};
        }
        return detail::rejected_result(val);
    } else {
        return detail::rejected_result(val);
    }
}

namespace detail {

// Writes the percentage text of val, at most 4 characters, from text on;
// returns its length.
constexpr int percent_text(float val, char* text) noexcept {
    // NaN and the zeros are told before any arithmetic, which constant
    // evaluation refuses on a NaN.  A nonzero value's product is nonzero.
    const std::uint32_t bits = bits_of(val);
    int length = 0;
    if (is_nan_bits(bits)) {
        text[length++] = 'N';
        text[length++] = 'a';
        text[length++] = 'N';
    } else if ((bits & 0x7fffffffu) == 0) {
        if ((bits >> 31) != 0) text[length++] = '-';
        text[length++] = '0';
    } else {
        // percent lies in (0, 100]: its whole part and fraction are exact.
        const float percent = rounded(val * 100.0f);
        unsigned whole = static_cast<unsigned>(percent);
        const float fraction = percent - static_cast<float>(whole);
        // Halves to even: a fraction neither above nor below 0.5 is 0.5.
        if (fraction > 0.5f || (!(fraction < 0.5f) && whole % 2 == 1)) ++whole;
        if (whole >= 100) text[length++] = static_cast<char>('0' + whole / 100);
        if (whole >= 10) text[length++] = static_cast<char>('0' + whole / 10 % 10);
        text[length++] = static_cast<char>('0' + whole % 10);
    }
    text[length++] = '%';
    return length;
}

}  // namespace detail

constexpr std::to_chars_result to_chars(char* first, char* last, NLogic value) noexcept {
    // Room for the longest text: written in place.  Otherwise through a
    // buffer, so that nothing lands past last.
    if (last - first >= 4) return {first + detail::percent_text(value.val, first), std::errc()};
    char text[4] = {};
    const int length = detail::percent_text(value.val, text);
    if (last - first < length) return {last, std::errc::value_too_large};
    for (int i = 0; i < length; ++i) first[i] = text[i];
    return {first + length, std::errc()};
}

inline std::string NLogic::String() const {
    char text[4] = {};
    return std::string(text, to_chars(text, text + sizeof text, *this).ptr);
}

// Stream output, usable once <ostream> is included: a truth value as its
// String(), an error as its message.  The templates keep <ostream> out of
// this header.
template <class Traits>
std::basic_ostream<char, Traits>& operator<<(std::basic_ostream<char, Traits>& out, const NLogic& value) {
    const std::string text = value.String();
    return out << std::basic_string_view<char, Traits>(text.data(), text.size());
}

template <class Traits>
std::basic_ostream<char, Traits>& operator<<(std::basic_ostream<char, Traits>& out, const Error& error) {
    const std::string& text = error.message();
    return out << std::basic_string_view<char, Traits>(text.data(), text.size());
}

// The texts of rejected inputs, and the conversion behind New and Set.
namespace detail {

template <class T>
inline constexpr bool is_character_v =
    std::is_same_v<T, wchar_t> || std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>
#if defined(__cpp_char8_t)
    || std::is_same_v<T, char8_t>
#endif
    ;

// The code units of text: char, and char8_t where the language has it.
template <class T>
inline constexpr bool is_text_unit_v =
    std::is_same_v<T, char>
#if defined(__cpp_char8_t)
    || std::is_same_v<T, char8_t>
#endif
    ;

template <class T>
inline constexpr bool is_text_string_v =
    std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>
#if defined(__cpp_lib_char8_t)
    || std::is_same_v<T, std::u8string> || std::is_same_v<T, std::u8string_view>
#endif
    ;

// The text up to the first NUL or capacity units, byte for byte; Unit may
// be volatile, and is then read one unit at a time.
template <class Unit>
std::string c_string_text(const Unit* text, std::size_t capacity) {
    if (text == nullptr) return "<nil>";
    if constexpr (std::is_volatile_v<Unit>) {
        std::string copy;
        for (std::size_t i = 0; i < capacity; ++i) {
            const Unit unit = text[i];
            if (unit == 0) break;
            copy += static_cast<char>(unit);
        }
        return copy;
    } else {
        std::size_t length = 0;
        while (length < capacity && text[length] != 0) ++length;
        return std::string(reinterpret_cast<const char*>(text), length);
    }
}

// The text that stands for a rejected input in the error message: text as it
// is, the absent value as <nil>, integers and enumerations in decimal, long
// double in shortest decimal.  A volatile input reads as its plain kind.
template <class T>
std::string text_of(const T& input) {
    using Kind = std::remove_cv_t<T>;
    if constexpr (is_text_string_v<Kind>) {
        const Kind& text = unqualified(input);
        return std::string(reinterpret_cast<const char*>(text.data()), text.size());
    } else if constexpr (std::is_array_v<Kind> && is_text_unit_v<std::remove_cv_t<std::remove_extent_t<Kind>>>) {
        return c_string_text(input, std::extent_v<Kind>);
    } else if constexpr (std::is_pointer_v<Kind> && is_text_unit_v<std::remove_cv_t<std::remove_pointer_t<Kind>>>) {
        return c_string_text(static_cast<Kind>(input), static_cast<std::size_t>(-1));
    } else if constexpr (std::is_same_v<Kind, std::nullptr_t>) {
        return "<nil>";
    } else if constexpr (std::is_integral_v<Kind> || is_int128_v<Kind>) {
        return integer_text(static_cast<Kind>(input));
    } else if constexpr (std::is_enum_v<Kind>) {
        // Of any underlying type, bool included: bool's is written 0 or 1.
        return integer_text(static_cast<std::underlying_type_t<Kind>>(input));
    } else if constexpr (std::is_same_v<Kind, long double>) {
        return long_double_text(input);
    } else {
        return "<unprintable>";
    }
}

inline Conversion rejection(const std::string& text) {
    // " не является числом или логическим значением", spelled out in UTF-8
    // bytes so that no compiler's source or execution character set can
    // change the message.
    static constexpr char is_not_a_number_or_boolean[] =
        " \xd0\xbd\xd0\xb5 \xd1\x8f\xd0\xb2\xd0\xbb\xd1\x8f\xd0\xb5\xd1\x82\xd1\x81\xd1\x8f"
        " \xd1\x87\xd0\xb8\xd1\x81\xd0\xbb\xd0\xbe\xd0\xbc \xd0\xb8\xd0\xbb\xd0\xb8"
        " \xd0\xbb\xd0\xbe\xd0\xb3\xd0\xb8\xd1\x87\xd0\xb5\xd1\x81\xd0\xba\xd0\xb8\xd0\xbc"
        " \xd0\xb7\xd0\xbd\xd0\xb0\xd1\x87\xd0\xb5\xd0\xbd\xd0\xb8\xd0\xb5\xd0\xbc";
    return {0.0f, Error("float32ForValue(): " + text + is_not_a_number_or_boolean)};
}

template <class T>
Conversion float32ForValue(const T& val) {
    using Kind = std::remove_cv_t<T>;
    if constexpr (is_accepted_v<Kind>) {
        return {number_for<Kind>(val), std::nullopt};
    } else if constexpr (std::is_same_v<Kind, std::any>) {
        return float32ForValue(unqualified(val));
    } else {
        return rejection(text_of(val));
    }
}

// The run-time typed input: dispatched on the type the std::any holds, by the
// same rules as a value passed directly.
inline std::optional<float> number_held(const std::any& val) noexcept {
    if (const float* held = std::any_cast<float>(&val)) return number_for(*held);
    if (const double* held = std::any_cast<double>(&val)) return number_for(*held);
    if (const std::int32_t* held = std::any_cast<std::int32_t>(&val)) return number_for(*held);
    if constexpr (is_accepted_v<int> && !std::is_same_v<int, std::int32_t>) {
        if (const int* held = std::any_cast<int>(&val)) return number_for(*held);
    }
    if (const bool* held = std::any_cast<bool>(&val)) return number_for(*held);
    return std::nullopt;
}

// The text of a rejected std::any, tried against each kind listed; the
// accepted kinds among them (which of int and long are accepted depends on
// the target) never reach here and are passed over.
template <class Kind, class... Others>
std::string text_of_held(const std::any& val) {
    if constexpr (!is_accepted_v<Kind>) {
        if (const Kind* held = std::any_cast<Kind>(&val)) return text_of(*held);
    }
    if constexpr (sizeof...(Others) > 0) {
        return text_of_held<Others...>(val);
    } else {
        return val.has_value() ? "<unprintable>" : "<nil>";
    }
}

inline Conversion float32ForValue(const std::any& val) {
    if (const std::optional<float> number = number_held(val)) return {*number, std::nullopt};
    return rejection(text_of_held<std::string, std::string_view, const char*, char*, std::nullptr_t,
#if defined(__cpp_lib_char8_t)
                                  std::u8string, std::u8string_view,
#endif
#if defined(__cpp_char8_t)
                                  const char8_t*, char8_t*, char8_t,
#endif
#if defined(__SIZEOF_INT128__)
                                  int128, uint128,
#endif
                                  char, signed char, unsigned char, wchar_t, char16_t, char32_t,
                                  short, unsigned short, int, unsigned int, long, unsigned long,
                                  long long, unsigned long long, long double>(val));
}

template <class T>
NewResult rejected_result(const T& val) {
    Conversion conversion = float32ForValue(val);
    return {NLogic(conversion.log), std::move(conversion.err)};
}

}  // namespace detail

}  // inline namespace NLOGIC_ABI_NAMESPACE
}  // namespace nlogic

#endif  // NLOGIC_NLOGIC_HPP

// Making truth values: which kinds are accepted, what number each gives, and
// the message for every kind that is not.

#include <any>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include <gtest/gtest.h>

#include "nlogic/nlogic.hpp"
#include "test_support.hpp"

namespace {

using nlogic::NLogic;

// New, New through std::any, and Set over an earlier value must agree.
template <class T>
void expect_accepted(const T& input, std::uint32_t expected_bits) {
    const auto [value, err] = nlogic::New(input);
    EXPECT_FALSE(err.has_value()) << err->message();
    EXPECT_EQ(oracle::bits_of(value), expected_bits);

    const auto [held, held_err] = nlogic::New(std::any(input));
    EXPECT_FALSE(held_err.has_value());
    EXPECT_EQ(oracle::bits_of(held), expected_bits);

    NLogic earlier = nlogic::New(0.75).value;
    EXPECT_FALSE(earlier.Set(input).has_value());
    EXPECT_EQ(oracle::bits_of(earlier), expected_bits);
}

TEST(New, TakesTheNumberOfEachAcceptedKindAndClampsIt) {
    struct Case {
        const char* name;
        void (*check)();
    };
    const Case cases[] = {
        {"float 0.25", [] { expect_accepted(0.25f, oracle::bits_of(0.25f)); }},
        {"float above 1", [] { expect_accepted(1.0000001f, test::one); }},
        {"float below 0", [] { expect_accepted(-0.5f, test::positive_zero); }},
        {"double 0.1 rounds to the nearest float", [] { expect_accepted(0.1, oracle::bits_of(0.1f)); }},
        {"double 1.5", [] { expect_accepted(1.5, test::one); }},
        {"double -0.25", [] { expect_accepted(-0.25, test::positive_zero); }},
        {"double 1e300", [] { expect_accepted(1e300, test::one); }},
        {"double -1e300", [] { expect_accepted(-1e300, test::positive_zero); }},
        {"double +infinity", [] { expect_accepted(std::numeric_limits<double>::infinity(), test::one); }},
        {"double -infinity", [] { expect_accepted(-std::numeric_limits<double>::infinity(), test::positive_zero); }},
        {"double just below 1 rounds up to 1", [] { expect_accepted(1.0 - 0x1p-30, test::one); }},
        {"double -0", [] { expect_accepted(-0.0, test::negative_zero); }},
        {"float -0", [] { expect_accepted(-0.0f, test::negative_zero); }},
        {"double too small to be a float rounds to -0", [] { expect_accepted(-0x1p-151, test::negative_zero); }},
        {"double smallest subnormal float", [] { expect_accepted(0x1p-149, 0x00000001u); }},
        {"double halfway below the smallest subnormal ties to even 0", [] { expect_accepted(0x1p-150, test::positive_zero); }},
        {"double just above that halfway rounds up", [] { expect_accepted(0x1.0000000000001p-150, 0x00000001u); }},
        {"double halfway between 0.5 and its next float ties to even", [] { expect_accepted(0.5 + 0x1p-25, 0x3f000000u); }},
        {"double halfway above 0.5 + 1ulp ties to even", [] { expect_accepted(0.5 + 0x3p-25, 0x3f000002u); }},
        {"int 0", [] { expect_accepted(std::int32_t{0}, test::positive_zero); }},
        {"int 1", [] { expect_accepted(std::int32_t{1}, test::one); }},
        {"int 7", [] { expect_accepted(std::int32_t{7}, test::one); }},
        {"int -3", [] { expect_accepted(std::int32_t{-3}, test::positive_zero); }},
        {"int max", [] { expect_accepted(std::numeric_limits<std::int32_t>::max(), test::one); }},
        {"int min", [] { expect_accepted(std::numeric_limits<std::int32_t>::min(), test::positive_zero); }},
        {"plain int 1, the literal a user writes", [] { expect_accepted(1, test::one); }},
        {"plain int -1", [] { expect_accepted(-1, test::positive_zero); }},
        {"true", [] { expect_accepted(true, test::one); }},
        {"false", [] { expect_accepted(false, test::positive_zero); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

TEST(New, PassesNanThroughUnchanged) {
    EXPECT_TRUE(test::is_nan(nlogic::New(test::nan).value));
    EXPECT_TRUE(test::is_nan(nlogic::New(-test::nan).value));
    EXPECT_TRUE(test::is_nan(nlogic::New(std::numeric_limits<float>::quiet_NaN()).value));
    EXPECT_TRUE(test::is_nan(nlogic::New(std::any(test::nan)).value));
    EXPECT_FALSE(nlogic::New(test::nan).err.has_value());
}

TEST(New, TakesAVolatileInputOfAnAcceptedKindAsItsPlainKind) {
    const volatile double constant_double = 0.25;
    volatile float single = 0.5f;
    volatile std::int32_t integer = 7;
    const volatile bool crisp = true;
    expect_accepted(constant_double, oracle::bits_of(0.25f));
    expect_accepted(single, oracle::bits_of(0.5f));
    expect_accepted(integer, test::one);
    expect_accepted(crisp, test::one);

    const volatile std::any held(0.25);
    EXPECT_EQ(oracle::bits_of(nlogic::New(held).value), oracle::bits_of(0.25f));
    EXPECT_FALSE(nlogic::New(held).err.has_value());
    NLogic earlier;
    EXPECT_FALSE(earlier.Set(held).has_value());
    EXPECT_EQ(oracle::bits_of(earlier), oracle::bits_of(0.25f));
}

// New, New through std::any where the kind can be held, and Set over an
// earlier value must all reject input with value 0 and the same message.
template <class T>
void expect_rejected(const T& input, const std::string& text, bool also_through_any = true) {
    const auto [value, err] = nlogic::New(input);
    ASSERT_TRUE(err.has_value());
    EXPECT_EQ(err->message(), test::rejection_message(text));
    EXPECT_EQ(oracle::bits_of(value), test::positive_zero);

    NLogic earlier = nlogic::New(0.75).value;
    const std::optional<nlogic::Error> set_err = earlier.Set(input);
    ASSERT_TRUE(set_err.has_value());
    EXPECT_EQ(*set_err, *err);
    EXPECT_EQ(oracle::bits_of(earlier), test::positive_zero);

    // std::any takes no volatile object and no array of volatile units.
    if constexpr (std::is_copy_constructible_v<std::decay_t<T>> && !std::is_volatile_v<T> &&
                  !std::is_volatile_v<std::remove_extent_t<T>>) {
        if (!also_through_any) return;
        const auto [held, held_err] = nlogic::New(std::any(input));
        ASSERT_TRUE(held_err.has_value());
        EXPECT_EQ(held_err->message(), test::rejection_message(text));
        EXPECT_EQ(oracle::bits_of(held), test::positive_zero);
    }
}

enum class Colour : short { red = -2 };
enum class Switch : bool { off, on };
enum Level : unsigned char { high = 200 };
enum class Code : char { letter = 'A' };
struct Point {
    int x;
};

TEST(New, RejectsEveryOtherKindWithTheValueInItsMessage) {
    struct Case {
        const char* name;
        void (*check)();
    };
    const Case cases[] = {
        {"int64_t 1", [] { expect_rejected(std::int64_t{1}, "1"); }},
        {"long 1, unless long is std::int32_t", [] {
             if constexpr (std::is_same_v<long, std::int32_t>) {
                 expect_accepted(1L, test::one);
             } else {
                 expect_rejected(1L, "1");
             }
         }},
        {"long long -9223372036854775808", [] { expect_rejected(std::numeric_limits<long long>::min(), "-9223372036854775808"); }},
        {"unsigned 1", [] { expect_rejected(1u, "1"); }},
        {"unsigned long long max", [] { expect_rejected(~0ull, "18446744073709551615"); }},
        {"int8_t 1 is written as a number", [] { expect_rejected(std::int8_t{1}, "1"); }},
        {"uint8_t 255", [] { expect_rejected(std::uint8_t{255}, "255"); }},
        {"int16_t -5", [] { expect_rejected(std::int16_t{-5}, "-5"); }},
        {"uint16_t 0", [] { expect_rejected(std::uint16_t{0}, "0"); }},
        {"char 'A'", [] { expect_rejected('A', "65"); }},
        {"wchar_t L'A'", [] { expect_rejected(L'A', "65"); }},
        {"char16_t u'Ж'", [] { expect_rejected(u'\u0416', "1046"); }},
        {"char32_t U'→'", [] { expect_rejected(U'\u2192', "8594"); }},
        {"long double 0.5", [] { expect_rejected(0.5L, "0.5"); }},
        {"long double -0", [] { expect_rejected(-0.0L, "-0"); }},
        {"long double 1e+20, exponent notation being shorter", [] { expect_rejected(1e20L, "1e+20"); }},
        {"long double 123456, plain notation being shorter", [] { expect_rejected(123456.0L, "123456"); }},
        {"long double infinity", [] { expect_rejected(-std::numeric_limits<long double>::infinity(), "-inf"); }},
        {"string literal", [] { expect_rejected("0.5", "0.5"); }},
        {"empty string literal", [] { expect_rejected("", ""); }},
        {"const char*", [] { expect_rejected(static_cast<const char*>("да"), "да"); }},
        {"std::string", [] { expect_rejected(std::string("true"), "true"); }},
        {"std::string with NUL bytes", [] { expect_rejected(std::string("a\0b\0", 4), std::string("a\0b\0", 4)); }},
        {"std::string of invalid UTF-8", [] { expect_rejected(std::string("\xff\xfe"), "\xff\xfe"); }},
        {"std::string_view", [] { expect_rejected(std::string_view("1"), "1"); }},
        {"nullptr", [] { expect_rejected(nullptr, "<nil>"); }},
        {"null const char*", [] { expect_rejected(static_cast<const char*>(nullptr), "<nil>"); }},
        {"scoped enumeration", [] { expect_rejected(Colour::red, "-2", false); }},
        {"enumeration over bool, on", [] { expect_rejected(Switch::on, "1", false); }},
        {"enumeration over bool, off", [] { expect_rejected(Switch::off, "0", false); }},
        {"enumeration over unsigned char", [] { expect_rejected(high, "200", false); }},
        {"enumeration over char", [] { expect_rejected(Code::letter, "65", false); }},
        {"struct", [] { expect_rejected(Point{1}, "<unprintable>", false); }},
        {"pointer to int", [] { static int n = 1; expect_rejected(&n, "<unprintable>", false); }},
        {"a truth value itself", [] { expect_rejected(NLogic(), "<unprintable>", false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

// The shortest decimal that reads back as the number, worked out from the
// format's precision: the gap between 1 and the next long double is
// LDBL_EPSILON, so 1 + LDBL_EPSILON needs the first digit that a half gap
// can tell, and the smallest subnormal, 2^(LDBL_MIN_EXP - LDBL_MANT_DIG),
// about 3.6e-4951 in the x87 format, is three of them near 1e-4950.
TEST(New, RejectsLongDoubleAsItsShortestDecimalWhateverTheLibrary) {
    if constexpr (LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384) {
        expect_rejected(1.0L + LDBL_EPSILON, "1.0000000000000000001");
        expect_rejected(1e-4950L, "1e-4950");
        expect_rejected(0.1L, "0.1");
    } else if constexpr (LDBL_MANT_DIG == 113) {
        expect_rejected(1.0L + LDBL_EPSILON, "1.0000000000000000000000000000000002");
        expect_rejected(0.1L, "0.1");
    } else if constexpr (LDBL_MANT_DIG == DBL_MANT_DIG) {
        expect_rejected(1.0L + LDBL_EPSILON, "1.0000000000000002");
        expect_rejected(0.1L, "0.1");
    }
}

#if defined(__SIZEOF_INT128__)
// In -std=c++17 too, where the library does not count them as integers.
TEST(New, RejectsA128BitIntegerInDecimal) {
    __extension__ typedef __int128 int128;
    __extension__ typedef unsigned __int128 uint128;
    const uint128 all_ones = ~uint128{0};
    const int128 largest = static_cast<int128>(all_ones >> 1);
    const int128 least = -largest - 1;
    expect_rejected(all_ones, "340282366920938463463374607431768211455");
    expect_rejected(largest, "170141183460469231731687303715884105727");
    expect_rejected(least, "-170141183460469231731687303715884105728");
    expect_rejected(int128{0}, "0");
    expect_rejected(static_cast<int128>(-1), "-1");
    const volatile uint128 qualified = 10;
    expect_rejected(qualified, "10");
}
#endif

TEST(New, RejectsVolatileTextAsItsText) {
    volatile char array[] = "ab\0c";
    const volatile char unterminated[2] = {'x', 'y'};
    expect_rejected(array, "ab");
    expect_rejected(unterminated, "xy");
    expect_rejected(static_cast<volatile char*>(array), "ab", false);
    expect_rejected(static_cast<const volatile char*>(array), "ab", false);

    volatile std::string text("true");
    const volatile std::string_view view("1");
    expect_rejected(text, "true");
    expect_rejected(view, "1");

    const char* volatile pointer = "pointer";
    expect_rejected(pointer, "pointer");

    const volatile std::any held(std::string("held"));
    const volatile std::any empty;
    EXPECT_EQ(nlogic::New(held).err->message(), test::rejection_message("held"));
    EXPECT_EQ(nlogic::New(empty).err->message(), test::rejection_message("<nil>"));
    NLogic earlier = nlogic::New(0.75).value;
    EXPECT_EQ(earlier.Set(held), nlogic::New(held).err);
    EXPECT_EQ(oracle::bits_of(earlier), test::positive_zero);
}

// u8"wet" is const char[4] in C++17 and const char8_t[4] in C++20: text in both.
TEST(New, RejectsUtf8TextAsItsBytesInEveryLanguageMode) {
    expect_rejected(u8"wet", "wet");
    expect_rejected(u8"\u0434\u0430", "\xd0\xb4\xd0\xb0");
#if defined(__cpp_char8_t)
    const char8_t array[] = u8"ab\0c";
    volatile char8_t writable[] = u8"w";
    expect_rejected(array, "ab", false);
    expect_rejected(writable, "w");
    expect_rejected(static_cast<const char8_t*>(u8"\xff"), "\xff");
    expect_rejected(static_cast<const char8_t*>(nullptr), "<nil>");
#endif
#if defined(__cpp_lib_char8_t)
    expect_rejected(std::u8string(u8"a\0b", 3), std::string("a\0b", 3));
    expect_rejected(std::u8string_view(u8"view"), "view");
#endif
}

TEST(New, RejectsCharArraysAsTheTextUpToTheirFirstNul) {
    const char terminated[] = "ab\0cd";
    const char unterminated[3] = {'a', 'b', 'c'};
    char writable[] = "writable";
    expect_rejected(terminated, "ab", false);
    expect_rejected(unterminated, "abc", false);
    expect_rejected(writable, "writable", false);
    expect_rejected(static_cast<char*>(writable), "writable");
}

TEST(New, RejectsAnEmptyAnyAsTheAbsentValue) {
    const auto [value, err] = nlogic::New(std::any());
    ASSERT_TRUE(err.has_value());
    EXPECT_EQ(err->message(), test::rejection_message("<nil>"));
    EXPECT_EQ(oracle::bits_of(value), test::positive_zero);
}

TEST(New, RejectsAnAnyHoldingAnUnknownTypeAsUnprintable) {
    EXPECT_EQ(nlogic::New(std::any(Point{1})).err->message(), test::rejection_message("<unprintable>"));
}

TEST(Error, MessageIsTheExactUtf8Text) {
    const std::string expected =
        "float32ForValue(): 1 \xd0\xbd\xd0\xb5 \xd1\x8f\xd0\xb2\xd0\xbb\xd1\x8f\xd0\xb5\xd1\x82\xd1\x81\xd1\x8f "
        "\xd1\x87\xd0\xb8\xd1\x81\xd0\xbb\xd0\xbe\xd0\xbc \xd0\xb8\xd0\xbb\xd0\xb8 "
        "\xd0\xbb\xd0\xbe\xd0\xb3\xd0\xb8\xd1\x87\xd0\xb5\xd1\x81\xd0\xba\xd0\xb8\xd0\xbc "
        "\xd0\xb7\xd0\xbd\xd0\xb0\xd1\x87\xd0\xb5\xd0\xbd\xd0\xb8\xd0\xb5\xd0\xbc";
    EXPECT_EQ(nlogic::New(1L).err->message(), expected);
    EXPECT_EQ(test::rejection_message("1"), expected);
}

#if defined(__cpp_char8_t)
TEST(New, RejectsChar8AsANumber) {
    expect_rejected(u8'A', "65");
}
#endif

}  // namespace

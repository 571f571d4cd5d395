// Making truth values: which kinds are accepted, what number each gives, and
// the message for every kind that is not.

#include <any>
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

TEST(New, MatchesTheExactTypeOfAVolatileOrConstInput) {
    const volatile double input = 0.25;
    EXPECT_EQ(nlogic::New(input).value.String(), "25%");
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

    if (also_through_any) {
        const auto [held, held_err] = nlogic::New(std::any(input));
        ASSERT_TRUE(held_err.has_value());
        EXPECT_EQ(held_err->message(), test::rejection_message(text));
        EXPECT_EQ(oracle::bits_of(held), test::positive_zero);
    }
}

enum class Colour : short { red = -2 };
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
        {"struct", [] { expect_rejected(Point{1}, "<unprintable>", false); }},
        {"pointer to int", [] { static int n = 1; expect_rejected(&n, "<unprintable>", false); }},
        {"a truth value itself", [] { expect_rejected(NLogic(), "<unprintable>", false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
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

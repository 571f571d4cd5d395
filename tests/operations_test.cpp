// The operations on truth values: percentage text, negation, conjunction and
// disjunction with their visiting order, comparisons and views, with NaN and
// negative zero through each of them.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>
#if defined(__cpp_impl_three_way_comparison) && defined(__cpp_lib_three_way_comparison)
#include <compare>
#endif

#include <gtest/gtest.h>

#include "nlogic/nlogic.hpp"
#include "test_support.hpp"

namespace {

using nlogic::NLogic;

NLogic of(double number) { return nlogic::New(number).value; }

TEST(String, WritesTheRoundedSinglePrecisionPercentage) {
    struct Case {
        double input;
        const char* text;
    };
    // The halves are exact in the single-precision product val * 100 and go
    // to the even neighbour; the unrounded product of 0.015 is just below 1.5.
    const Case cases[] = {
        {0, "0%"},          {0.25, "25%"},         {0.75, "75%"},        {1, "100%"},
        {0.5, "50%"},       {0.125, "12%"},        {0.375, "38%"},       {0.015, "2%"},
        {0.005, "0%"},      {0.995, "100%"},       {0.025, "2%"},        {0.035, "4%"},
        {0.045, "4%"},      {0.994, "99%"},        {0.0051, "1%"},       {0.004999, "0%"},
        {0.9949999, "99%"}, {0.9950001, "100%"},   {1e-10, "0%"},        {0x1p-149, "0%"},
        {0.0999, "10%"},    {0.999999, "100%"},    {-0.0, "-0%"},        {test::nan, "NaN%"},
        {-test::nan, "NaN%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(of(c.input).String(), c.text) << "input " << c.input;
    }
}

TEST(Not, SubtractsFromOneInSinglePrecision) {
    EXPECT_EQ(oracle::bits_of(of(0).Not()), test::one);
    EXPECT_EQ(oracle::bits_of(of(1).Not()), test::positive_zero);
    EXPECT_EQ(oracle::bits_of(of(-0.0).Not()), test::one);
    EXPECT_EQ(of(0.25).Not().String(), "75%");
    EXPECT_TRUE(test::is_nan(of(test::nan).Not()));
}

TEST(Not, TwiceGivesBackOnlyWhatSurvivesTheRounding) {
    for (double exact : {0.0, 0.25, 0.5, 0.6, 0.75, 0.999, 1.0}) {
        EXPECT_EQ(oracle::bits_of(of(exact).Not().Not()), oracle::bits_of(of(exact))) << exact;
    }
    // 1 - 1e-10 rounds to 1 in single precision, so the second Not gives 0.
    EXPECT_EQ(oracle::bits_of(of(1e-10).Not()), test::one);
    EXPECT_EQ(oracle::bits_of(of(1e-10).Not().Not()), test::positive_zero);
    // 1 - 0.1f rounds to 0.9f, and 1 - 0.9f is exact: three floats above 0.1f.
    EXPECT_EQ(oracle::bits_of(of(0.1).Not().Not()), oracle::bits_of(0x1.9999ap-4f));
    EXPECT_EQ(oracle::bits_of(0x1.9999ap-4f), oracle::bits_of(0.1f) + 3);
}

class Combining : public ::testing::Test {
protected:
    const NLogic zero = of(0);
    const NLogic negative_zero = of(-0.0);
    const NLogic quarter = of(0.25);
    const NLogic half = of(0.5);
    const NLogic three_quarters = of(0.75);
    const NLogic one = of(1);
    const NLogic nan = of(test::nan);
};

TEST_F(Combining, AndIsTheLeastOfReceiverAndOperands) {
    EXPECT_EQ(zero.And(quarter).String(), "0%");
    EXPECT_EQ(quarter.And(three_quarters).String(), "25%");
    EXPECT_EQ(three_quarters.And(one).String(), "75%");
    EXPECT_EQ(quarter.And(three_quarters, one).String(), "25%");
    EXPECT_EQ(one.And(three_quarters, half, one, quarter).String(), "25%");
}

TEST_F(Combining, OrIsTheGreatestOfReceiverAndOperands) {
    EXPECT_EQ(zero.Or(quarter).String(), "25%");
    EXPECT_EQ(quarter.Or(three_quarters).String(), "75%");
    EXPECT_EQ(three_quarters.Or(one).String(), "100%");
    EXPECT_EQ(quarter.Or(three_quarters, one).String(), "100%");
    EXPECT_EQ(zero.Or(three_quarters, half, zero, quarter).String(), "75%");
}

TEST_F(Combining, KeepsTheEarliestVisitedOfTwoEqualZeros) {
    // The receiver is visited first, then rest in order, then first.
    EXPECT_EQ(oracle::bits_of(zero.And(negative_zero)), test::positive_zero);
    EXPECT_EQ(oracle::bits_of(negative_zero.And(zero)), test::negative_zero);
    EXPECT_EQ(oracle::bits_of(half.And(zero, negative_zero)), test::negative_zero);
    EXPECT_EQ(oracle::bits_of(half.And(negative_zero, zero)), test::positive_zero);
    EXPECT_EQ(oracle::bits_of(zero.Or(negative_zero)), test::positive_zero);
    EXPECT_EQ(oracle::bits_of(negative_zero.Or(zero)), test::negative_zero);
    EXPECT_EQ(oracle::bits_of(negative_zero.Or(zero, negative_zero)), test::negative_zero);
    // A tie between the receiver and a rest operand keeps the receiver.
    EXPECT_EQ(oracle::bits_of(zero.And(one, negative_zero)), test::positive_zero);
    EXPECT_EQ(oracle::bits_of(negative_zero.And(one, zero)), test::negative_zero);
    EXPECT_EQ(oracle::bits_of(negative_zero.Or(zero, zero)), test::negative_zero);
    EXPECT_EQ(oracle::bits_of(zero.Or(negative_zero, negative_zero)), test::positive_zero);
}

TEST_F(Combining, PassesOverANanOperandButKeepsANanReceiver) {
    EXPECT_EQ(quarter.And(nan).String(), "25%");
    EXPECT_EQ(quarter.And(nan, nan).String(), "25%");
    EXPECT_EQ(quarter.Or(nan, three_quarters).String(), "75%");
    EXPECT_EQ(three_quarters.Or(nan).String(), "75%");
    EXPECT_TRUE(test::is_nan(nan.And(zero)));
    EXPECT_TRUE(test::is_nan(nan.Or(one, zero)));
}

TEST_F(Combining, LeavesItsOperandsAlone) {
    const NLogic result = quarter.And(three_quarters, one);
    EXPECT_EQ(result.String(), "25%");
    EXPECT_EQ(three_quarters.String(), "75%");
    EXPECT_EQ(one.String(), "100%");
}

TEST_F(Combining, OperatorsMeanExactlyTheOperations) {
    EXPECT_EQ(oracle::bits_of(~quarter), oracle::bits_of(quarter.Not()));
    EXPECT_EQ(oracle::bits_of(zero & negative_zero), oracle::bits_of(zero.And(negative_zero)));
    EXPECT_EQ(oracle::bits_of(negative_zero | zero), oracle::bits_of(negative_zero.Or(zero)));
    EXPECT_EQ((quarter & nan).String(), "25%");
    EXPECT_TRUE(test::is_nan(nan | one));
}

TEST_F(Combining, ComparesAsIeeeNumbers) {
    EXPECT_TRUE(zero.Less(three_quarters));
    EXPECT_FALSE(three_quarters.Less(zero));
    EXPECT_FALSE(zero.Less(zero));
    EXPECT_FALSE(negative_zero.Less(zero));
    EXPECT_TRUE(zero.Equal(negative_zero));
    EXPECT_FALSE(zero.Equal(three_quarters));
    EXPECT_TRUE(quarter.Equal(quarter.Copy()));
    EXPECT_FALSE(nan.Equal(nan));
    EXPECT_FALSE(nan.Less(one));
    EXPECT_FALSE(one.Less(nan));
    EXPECT_FALSE(nan.Less(nan));
}

TEST_F(Combining, ComparisonOperatorsAreFalseForNanExceptNotEqual) {
    EXPECT_TRUE(zero == negative_zero);
    EXPECT_FALSE(zero != negative_zero);
    EXPECT_TRUE(quarter < half && half > quarter && quarter <= half && half >= quarter);
    EXPECT_TRUE(half <= half && half >= half);
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    EXPECT_FALSE(nan < one || nan > one || nan <= one || nan >= one);
    EXPECT_FALSE(one < nan || one > nan || one <= nan || one >= nan);
}

#if defined(__cpp_impl_three_way_comparison) && defined(__cpp_lib_three_way_comparison)
TEST_F(Combining, ThreeWayComparisonIsIeeesPartialOrder) {
    static_assert(std::is_same_v<decltype(zero <=> one), std::partial_ordering>);
    EXPECT_EQ(quarter <=> half, std::partial_ordering::less);
    EXPECT_EQ(one <=> half, std::partial_ordering::greater);
    EXPECT_EQ(zero <=> negative_zero, std::partial_ordering::equivalent);
    EXPECT_EQ(nan <=> nan, std::partial_ordering::unordered);
    EXPECT_EQ(nan <=> one, std::partial_ordering::unordered);
    EXPECT_EQ(zero <=> nan, std::partial_ordering::unordered);
    // The declared operators still decide ==, < and the rest, as IEEE does.
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    EXPECT_FALSE(nan <= nan || nan >= nan || nan < one || one > nan);
    EXPECT_TRUE(zero == negative_zero && zero <= negative_zero && !(negative_zero < zero));
}
#endif

// The order a sorted container needs: NaN of any sign last and all alike,
// -0 before +0, the rest by value.  Each value's place is given here by hand.
TEST_F(Combining, TotalOrderSortsNanLastAndNegativeZeroFirst) {
    const NLogic negative_nan = of(-test::nan);
    const std::vector<NLogic> ranked = {negative_zero, zero, of(0x1p-149), quarter, half, three_quarters, one};
    const nlogic::TotalOrder before;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        EXPECT_FALSE(before(ranked[i], ranked[i])) << i;
        EXPECT_TRUE(before(ranked[i], nan) && before(ranked[i], negative_nan)) << i;
        EXPECT_FALSE(before(nan, ranked[i]) || before(negative_nan, ranked[i])) << i;
        for (std::size_t j = i + 1; j < ranked.size(); ++j) {
            EXPECT_TRUE(before(ranked[i], ranked[j])) << i << ' ' << j;
            EXPECT_FALSE(before(ranked[j], ranked[i])) << i << ' ' << j;
        }
    }
    EXPECT_FALSE(before(nan, negative_nan) || before(negative_nan, nan) || before(nan, nan));
    static_assert(nlogic::TotalOrder()(NLogic(0.25), NLogic(0.5)) && !nlogic::TotalOrder()(NLogic(0.5), NLogic(0.25)));
}

std::string texts(const std::vector<NLogic>& values) {
    std::string joined;
    for (const NLogic& value : values) {
        if (!joined.empty()) joined += ' ';
        joined += value.String();
    }
    return joined;
}

// IEEE's < is no strict weak order once a NaN is in: sorting by it leaves
// the values out of order, and a std::set by it takes a NaN for equal to
// everything.
TEST_F(Combining, TotalOrderMakesSortingAndSetsWorkWithNan) {
    std::vector<NLogic> values = {three_quarters, nan, quarter, half, nan, zero, one};
    std::sort(values.begin(), values.end(), nlogic::TotalOrder());
    EXPECT_EQ(texts(values), "0% 25% 50% 75% 100% NaN% NaN%");

    std::set<NLogic, nlogic::TotalOrder> seen = {nan};
    EXPECT_TRUE(seen.insert(quarter).second);
    EXPECT_TRUE(seen.insert(three_quarters).second);
    EXPECT_TRUE(seen.insert(negative_zero).second);
    EXPECT_TRUE(seen.insert(zero).second);
    EXPECT_FALSE(seen.insert(of(-test::nan)).second);
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.count(nan), 1u);
}

// No std::hash: unordered containers compare keys with ==, which is
// IEEE's, so a NaN key could be stored but never found.
static_assert(!std::is_default_constructible_v<std::hash<NLogic>>);

TEST(ToChars, WritesTheTextOfStringWithNoString) {
    for (double input : {0.0, -0.0, 0.125, 0.05, 0.995, 1.0, test::nan, -test::nan}) {
        char text[8];
        std::memset(text, '#', sizeof text);
        const std::to_chars_result written = nlogic::to_chars(text, text + sizeof text, of(input));
        EXPECT_EQ(written.ec, std::errc()) << input;
        EXPECT_EQ(std::string(text, written.ptr), of(input).String()) << input;
        EXPECT_EQ(std::string(written.ptr, text + sizeof text), std::string(static_cast<std::size_t>(text + sizeof text - written.ptr), '#'));
    }
}

TEST(ToChars, WritesNothingIntoARangeTooSmall) {
    for (double input : {0.0, -0.0, 0.125, 1.0, test::nan}) {
        const std::size_t needed = of(input).String().size();
        for (std::size_t room = 0; room <= needed; ++room) {
            char text[5] = {'#', '#', '#', '#', '#'};
            const std::to_chars_result written = nlogic::to_chars(text, text + room, of(input));
            if (room < needed) {
                EXPECT_EQ(written.ec, std::errc::value_too_large) << input << ' ' << room;
                EXPECT_EQ(written.ptr, text + room);
                EXPECT_EQ(std::string(text, sizeof text), "#####") << input << ' ' << room;
            } else {
                EXPECT_EQ(written.ec, std::errc());
                EXPECT_EQ(written.ptr, text + needed);
                EXPECT_EQ(text[needed], '#');
            }
        }
    }
}

TEST(Copy, KeepsEveryBit) {
    for (double input : {0.1, -0.0, 1.0, test::nan}) {
        const NLogic value = of(input);
        EXPECT_EQ(oracle::bits_of(value.Copy()), oracle::bits_of(value)) << input;
    }
}

TEST(Bool, IsTrueFromOneHalfUp) {
    EXPECT_TRUE(of(0.5).Bool());
    EXPECT_TRUE(of(1).Bool());
    EXPECT_FALSE(of(0.49999997).Bool());
    EXPECT_FALSE(of(0).Bool());
    EXPECT_FALSE(of(-0.0).Bool());
    EXPECT_FALSE(of(test::nan).Bool());
    EXPECT_TRUE(nlogic::New(true).value.Bool());
    // 0.4999999999 rounds to the float 0.5 before the comparison.
    EXPECT_TRUE(of(0.4999999999).Bool());
}

TEST(Float, WidensTheSinglePrecisionValueExactly) {
    EXPECT_EQ(of(0.1).Float(), 0.10000000149011612);
    EXPECT_EQ(of(0.75).Float(), 0.75);
    EXPECT_TRUE(std::signbit(of(-0.0).Float()));
    EXPECT_TRUE(std::isnan(of(test::nan).Float()));
}

TEST(Set, RewritesOnlyItsReceiver) {
    const NLogic c = of(0.75);
    NLogic d = c.Copy();
    EXPECT_FALSE(d.Set(std::int32_t{1}).has_value());
    EXPECT_EQ(d.String(), "100%");
    EXPECT_EQ(c.String(), "75%");
}

TEST(Set, OnARejectedInputStoresZeroAndReturnsTheError) {
    NLogic value = of(0.75);
    const std::optional<nlogic::Error> err = value.Set(std::int64_t{1});
    ASSERT_TRUE(err.has_value());
    EXPECT_EQ(err->message(), test::rejection_message("1"));
    EXPECT_EQ(oracle::bits_of(value), test::positive_zero);
}

TEST(DefaultValue, IsFalse) {
    EXPECT_EQ(oracle::bits_of(NLogic()), test::positive_zero);
}

}  // namespace

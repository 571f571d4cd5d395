// What the type is and what it is not: a float-sized plain value, made from
// a number only on purpose, crisp only through Bool(), and usable in
// constant expressions.

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>

#include <gtest/gtest.h>

#include "nlogic/nlogic.hpp"

namespace {

using nlogic::NLogic;

static_assert(std::is_trivially_copyable_v<NLogic>);
static_assert(std::is_standard_layout_v<NLogic>);
static_assert(sizeof(NLogic) == sizeof(float));
static_assert(alignof(NLogic) == alignof(float));
static_assert(std::is_nothrow_default_constructible_v<NLogic>);

// Made from exactly the accepted kinds, and never implicitly.
static_assert(std::is_nothrow_constructible_v<NLogic, float>);
static_assert(std::is_nothrow_constructible_v<NLogic, double>);
static_assert(std::is_nothrow_constructible_v<NLogic, std::int32_t>);
static_assert(std::is_nothrow_constructible_v<NLogic, bool>);
// The integer kind is "int, 32 bits": int itself wherever it has 32 bits, and
// long only where it is std::int32_t (newlib's targets), not where it is wider
// (x86-64 Linux) or a type of its own beside a 32-bit int (i686, Windows).
static_assert(std::is_nothrow_constructible_v<NLogic, int> == (std::numeric_limits<int>::digits == 31));
static_assert(std::is_constructible_v<NLogic, long> == std::is_same_v<long, std::int32_t>);
#if defined(__x86_64__) && defined(__linux__)
static_assert(!std::is_constructible_v<NLogic, long>);
#endif
static_assert(!std::is_convertible_v<double, NLogic>);
static_assert(!std::is_convertible_v<bool, NLogic>);
static_assert(!std::is_constructible_v<NLogic, std::int64_t>);
static_assert(!std::is_constructible_v<NLogic, unsigned>);
static_assert(!std::is_constructible_v<NLogic, long double>);
static_assert(!std::is_constructible_v<NLogic, const char*>);

// Crisp or numeric only through Bool() and Float().
static_assert(!std::is_convertible_v<NLogic, bool>);
static_assert(!std::is_constructible_v<bool, NLogic>);
static_assert(!std::is_convertible_v<NLogic, float>);
static_assert(!std::is_constructible_v<double, NLogic>);

// The results of New and Set.
static_assert(std::is_same_v<decltype(nlogic::New(1).err), std::optional<nlogic::Error>>);
static_assert(std::is_same_v<decltype(std::declval<NLogic&>().Set(1)), std::optional<nlogic::Error>>);

constexpr NLogic a = NLogic(std::int32_t{0});
constexpr NLogic b = NLogic(0.25);
constexpr NLogic c = NLogic(0.75f);
constexpr NLogic d = NLogic(true);
static_assert(noexcept(a.Not()) && noexcept(a.And(b)) && noexcept(a.Or(b, c)) && noexcept(a.Less(b)) &&
              noexcept(a.Equal(b)) && noexcept(a.Bool()) && noexcept(a.Float()) && noexcept(a.Copy()));

// The same exact single-precision arithmetic at compile time as at run time.
static_assert(b.Not().Equal(c) && d.Not().Equal(a) && a.Not().Equal(d));
static_assert(NLogic(1e-10).Not().Not().Equal(a));
static_assert(b.And(c, d).Equal(b) && b.Or(c, d).Equal(d));
static_assert(a.Less(c) && !a.Equal(c) && !c.Less(a));
static_assert(!a.Bool() && !b.Bool() && c.Bool() && d.Bool());
static_assert(c.Float() == 0.75 && NLogic(0.1).Float() == 0.10000000149011612);
static_assert(NLogic(1.5).Equal(d) && NLogic(-0.25).Equal(a) && NLogic(std::int32_t{7}).Equal(d));
static_assert((~b == c) && ((b & c) == b) && ((b | c) == c) && (b != c) && (b < c) && (c > b));

// The percentage text in constant evaluation, NaN and -0 included.
constexpr bool writes_at_compile_time(NLogic value, const char* expected) {
    char text[4] = {};
    const std::to_chars_result written = nlogic::to_chars(text, text + sizeof text, value);
    for (int i = 0; i < written.ptr - text; ++i) {
        if (text[i] != expected[i]) return false;
    }
    return written.ec == std::errc() && expected[written.ptr - text] == '\0';
}
static_assert(writes_at_compile_time(b, "25%") && writes_at_compile_time(d, "100%"));
static_assert(writes_at_compile_time(NLogic(0.125), "12%") && writes_at_compile_time(NLogic(0.015), "2%"));
static_assert(writes_at_compile_time(NLogic(-0.0), "-0%"));
static_assert(writes_at_compile_time(NLogic(std::numeric_limits<float>::quiet_NaN()), "NaN%"));
static_assert(noexcept(nlogic::to_chars(nullptr, nullptr, a)));

// Every name is in the inline namespace that carries the version and flags.
static_assert(std::is_same_v<nlogic::NLogic, nlogic::NLOGIC_ABI_NAMESPACE::NLogic>);
static_assert(std::is_same_v<nlogic::TotalOrder, nlogic::NLOGIC_ABI_NAMESPACE::TotalOrder>);
static_assert(NLOGIC_VERSION / 10000 == NLOGIC_VERSION_MAJOR && NLOGIC_VERSION % 100 == NLOGIC_VERSION_PATCH);

TEST(ConstantValues, AgreeWithThoseMadeAtRunTime) {
    EXPECT_EQ(b.String(), nlogic::New(0.25).value.String());
    EXPECT_EQ(NLogic(0.015).String(), "2%");
    EXPECT_TRUE(NLogic(1e-10).Not().Not().Equal(nlogic::New(0).value));
}

}  // namespace

// Every float in [0, 1] through each hedge, against exact integer
// arithmetic that fits in 64 bits: x^2, 2x^2, 1 - 2(1 - x)^2 and x^3 are
// rounded from their exact integer values, and each square root is proved
// by squaring the halfway points on either side of the library's result.

#include <cstdint>
#include <cstdio>
#include <string>

#include "exact_oracle.hpp"
#include "logics_oracle.hpp"
#include "nlogic/logics.hpp"
#include "parallel_sweep.hpp"

namespace {

constexpr std::uint32_t one_bits = 0x3f800000u;

struct Parts {
    std::uint64_t integer;  // x = integer * 2^exponent
    int exponent;
};

Parts parts_of(std::uint32_t b) {
    const std::uint32_t field = b >> 23, fraction = b & 0x7fffffu;
    if (field == 0) return Parts{fraction, -149};
    return Parts{fraction | 0x800000u, static_cast<int>(field) - 150};
}

using exact::detail::bit_length;

// The float nearest integer * 2^exponent (an integer of up to 64 bits).
std::uint32_t nearest(std::uint64_t integer, int exponent) {
    if (integer == 0) return 0;
    const int length = bit_length(integer);
    if (length < 26) return exact::rounded_bits(exact::Bracket{integer << (26 - length), exponent - (26 - length), false});
    return exact::rounded_bits(exact::Bracket{integer, exponent, false});
}

// The float nearest (high * 2^32 + low) * 2^exponent, high below 2^40.
std::uint32_t nearest_wide(std::uint64_t high, std::uint64_t low, int exponent) {
    const std::uint64_t top = high + (low >> 32);  // the value divided by 2^32, rounded down
    const int cut = bit_length(top) > 32 ? bit_length(top) - 32 : 0;  // bits to drop to fit 64
    if (cut == 0) return nearest((top << 32) | (low & 0xffffffffu), exponent);
    const std::uint64_t kept = (top << (32 - cut)) | ((low & 0xffffffffu) >> cut);
    const bool dropped = (low & ((std::uint64_t{1} << cut) - 1)) != 0;
    return exact::rounded_bits(exact::Bracket{kept, exponent + cut, dropped});
}

// -1, 0 or 1 as a * 2^p is below, at or above b * 2^q.
int compare_scaled(std::uint64_t a, int p, std::uint64_t b, int q) {
    if (a == 0 || b == 0) return (a != 0) - (b != 0);
    const int la = bit_length(a) + p, lb = bit_length(b) + q;
    if (la != lb) return la < lb ? -1 : 1;
    if (p > q) a <<= p - q;
    else b <<= q - p;
    return (a > b) - (a < b);
}

// Whether r, the bits of a float in [0, 1], is the nearest float to a
// number v, given how v compares with the halfway points below and above r.
bool nearest_by_halfway_points(std::uint32_t r, int versus_below, int versus_above) {
    const bool even = (r & 1u) == 0;
    return (versus_below > 0 || (versus_below == 0 && even)) && (versus_above < 0 || (versus_above == 0 && even));
}

// The halfway points around r > 0 as integer * 2^exponent, and r's own.
struct Halfway {
    std::uint64_t below, above;
    int exponent;
};

Halfway halfway_points(std::uint32_t r) {
    const Parts p = parts_of(r);
    // Below the smallest normal of a binade the step halves.
    if ((r & 0x7fffffu) == 0 && r > 0x800000u) return Halfway{4 * p.integer - 1, 4 * p.integer + 2, p.exponent - 2};
    return Halfway{2 * p.integer - 1, 2 * p.integer + 1, p.exponent - 1};
}

// Whether r is the nearest float to sqrt(integer * 2^exponent).
bool is_nearest_sqrt(std::uint32_t r, std::uint64_t integer, int exponent) {
    if (integer == 0) return r == 0;
    if (r == 0 || r > one_bits) return false;
    const Halfway h = halfway_points(r);
    return nearest_by_halfway_points(r, -compare_scaled(h.below * h.below, 2 * h.exponent, integer, exponent),
                                     -compare_scaled(h.above * h.above, 2 * h.exponent, integer, exponent));
}

// Whether r is the nearest float to 1 - sqrt(y * 2^-25), y below 2^23: on
// the grid of 2^-26, 1 - halfway is d * 2^-26, compared squared with y.
bool is_nearest_one_minus_sqrt(std::uint32_t r, std::uint64_t y) {
    if (r < 0x3f000000u || r > one_bits) return false;
    const Parts p = parts_of(r);
    const std::int64_t grid = static_cast<std::int64_t>(p.integer) << (p.exponent + 26);
    const std::int64_t below = grid - (r == 0x3f000000u ? 1 : 2), above = grid + 2;
    const std::int64_t unit = std::int64_t{1} << 26;
    const std::uint64_t y_scaled = y << 27;  // y * 2^-25 as a multiple of 2^-52
    // v above the lower halfway point is sqrt(y) below 1 - below, and so on.
    const std::uint64_t d_below = static_cast<std::uint64_t>(unit - below);
    const int versus_below = (d_below * d_below > y_scaled) - (d_below * d_below < y_scaled);
    int versus_above = -1;  // 1 - above <= 0: v is below any such halfway point
    if (unit - above > 0) {
        const std::uint64_t d_above = static_cast<std::uint64_t>(unit - above);
        versus_above = (d_above * d_above > y_scaled) - (d_above * d_above < y_scaled);
    }
    return nearest_by_halfway_points(r, versus_below, versus_above);
}

using logics_oracle::bits_of;

template <class Hedge>
std::uint32_t library(Hedge hedge, std::uint32_t x) { return bits_of(hedge(nlogic::NLogic(exact::float_of(x)))); }

bool check(std::uint32_t x, std::string& failure) {
    const Parts p = parts_of(x);
    const std::uint64_t square = p.integer * p.integer;
    const bool lower_half = x <= 0x3f000000u;
    const std::uint64_t rest = lower_half ? 0 : (std::uint64_t{1} << 24) - (p.integer << (p.exponent + 24));  // (1 - x) 2^24

    const std::uint32_t very = library(nlogic::Very, x);
    const std::uint32_t extremely = library(nlogic::Extremely, x);
    const std::uint32_t intensify = library(nlogic::Intensify, x);
    const std::uint32_t somewhat = library(nlogic::Somewhat, x);
    const std::uint32_t seldom = library(nlogic::Seldom, x);

    const char* wrong = nullptr;
    if (very != nearest(square, 2 * p.exponent)) wrong = "Very";
    else if (extremely != nearest_wide((square >> 32) * p.integer, (square & 0xffffffffu) * p.integer, 3 * p.exponent))
        wrong = "Extremely";
    else if (intensify != (lower_half ? nearest(square, 2 * p.exponent + 1)
                                      : nearest((std::uint64_t{1} << 47) - rest * rest, -47)))
        wrong = "Intensify";
    else if (!is_nearest_sqrt(somewhat, p.integer, p.exponent)) wrong = "Somewhat";
    else if (!(lower_half ? is_nearest_sqrt(seldom, p.integer, p.exponent - 1) : is_nearest_one_minus_sqrt(seldom, rest)))
        wrong = "Seldom";
    if (wrong == nullptr) return true;
    char text[96];
    std::snprintf(text, sizeof text, "%s(0x%08lx) is not the nearest float", wrong, static_cast<unsigned long>(x));
    failure = text;
    return false;
}

}  // namespace

int main() {
    // Every float from +0 to 1, then -0, which must give what +0 gives.
    const sweep::Outcome outcome = sweep::run("hedges over every float in [0, 1]", std::uint64_t{one_bits} + 2,
                                              [](std::uint64_t i, std::string& failure) {
                                                  if (i <= one_bits) return check(static_cast<std::uint32_t>(i), failure);
                                                  failure = "a hedge of -0 differs from the hedge of +0";
                                                  const nlogic::NLogic minus(-0.0f), plus(0.0f);
                                                  return bits_of(nlogic::Very(minus)) == bits_of(nlogic::Very(plus)) &&
                                                         bits_of(nlogic::Somewhat(minus)) == bits_of(nlogic::Somewhat(plus)) &&
                                                         bits_of(nlogic::Extremely(minus)) == bits_of(nlogic::Extremely(plus)) &&
                                                         bits_of(nlogic::Intensify(minus)) == bits_of(nlogic::Intensify(plus)) &&
                                                         bits_of(nlogic::Seldom(minus)) == bits_of(nlogic::Seldom(plus));
                                              });
    return outcome.failed == 0 ? 0 : 1;
}

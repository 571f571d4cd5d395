// Helpers shared by the tests: the exact bits of a truth value, and the
// library's message for a rejected input written out as a reader sees it.

#ifndef NLOGIC_TESTS_TEST_SUPPORT_HPP
#define NLOGIC_TESTS_TEST_SUPPORT_HPP

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "nlogic/nlogic.hpp"

namespace test {

inline std::uint32_t bits(nlogic::NLogic value) {
    static_assert(sizeof value == sizeof(std::uint32_t));
    std::uint32_t result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

inline std::uint32_t bits(float number) {
    std::uint32_t result;
    std::memcpy(&result, &number, sizeof result);
    return result;
}

inline bool is_nan(nlogic::NLogic value) { return (bits(value) & 0x7fffffffu) > 0x7f800000u; }

inline std::string rejection_message(const std::string& text) {
    return "float32ForValue(): " + text + " не является числом или логическим значением";
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr std::uint32_t positive_zero = 0x00000000u;
constexpr std::uint32_t negative_zero = 0x80000000u;
constexpr std::uint32_t one = 0x3f800000u;

}  // namespace test

#endif  // NLOGIC_TESTS_TEST_SUPPORT_HPP

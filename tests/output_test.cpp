// SPDX-License-Identifier: BSL-1.0
// Copyright 2026 The nlogic developers

// Writing truth values and errors to streams and through std::format.

#include <iomanip>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "nlogic/format.hpp"
#include "nlogic/nlogic.hpp"

namespace {

TEST(StreamOutput, WritesAValueAsItsPercentageText) {
    std::ostringstream out;
    out << nlogic::New(0.125).value << ' ' << nlogic::New(-0.0).value << ' ' << std::setw(6)
        << nlogic::New(1).value;
    EXPECT_EQ(out.str(), "12% -0%   100%");
}

TEST(StreamOutput, WritesAnErrorAsItsMessageWithItsNulBytes) {
    std::ostringstream out;
    out << *nlogic::New(std::string("a\0b", 3)).err;
    EXPECT_EQ(out.str(), "float32ForValue(): " + std::string("a\0b", 3) +
                             " не является числом или логическим значением");
}

#if defined(__cpp_lib_format)
TEST(StdFormat, WritesAValueAsItsPercentageTextWithStringOptions) {
    EXPECT_EQ(std::format("{}|{:>5}|{:*<6}", nlogic::New(0.25).value, nlogic::New(1).value,
                          nlogic::New(0.0).value),
              "25%| 100%|0%****");
}
#endif

}  // namespace

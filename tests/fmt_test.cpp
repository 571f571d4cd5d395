// The {fmt} formatter, in its own header.

#include <gtest/gtest.h>

#include "nlogic/fmt.hpp"

namespace {

TEST(FmtFormat, WritesAValueAsItsPercentageTextWithStringOptions) {
    EXPECT_EQ(fmt::format("{}|{:>5}|{:*<6}|{}", nlogic::New(0.25).value, nlogic::New(1).value,
                          nlogic::New(0.0).value, nlogic::New(0.375).value.Not()),
              "25%| 100%|0%****|62%");
}

}  // namespace

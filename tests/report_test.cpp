// The demonstration program's print-line and print, and the text form of
// each operand kind they write.

#include <array>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "demo/report.hpp"
#include "nlogic/nlogic.hpp"

namespace {

TEST(DoubleText, IsTheShortestRoundTripInPlainOrExponentNotation) {
    struct Case {
        double input;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {-0.0, "-0"},
        {0.25, "0.25"},
        {1, "1"},
        {0.10000000149011612, "0.10000000149011612"},
        {0.0001, "0.0001"},          // decimal exponent -4: still plain
        {0.00001, "1e-05"},          // -5: exponent notation
        {0.00012345, "0.00012345"},
        {123456, "123456"},          // 5: still plain
        {1234567, "1.234567e+06"},   // 6: exponent notation
        {100000, "100000"},
        {1e6, "1e+06"},
        {1e21, "1e+21"},
        {-2.5, "-2.5"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "+Inf"},
        {-std::numeric_limits<double>::infinity(), "-Inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(demo::double_text(c.input), c.text);
    }
}

class Printing : public ::testing::Test {
protected:
    demo::Report report;
    const nlogic::NLogic quarter = nlogic::New(0.25).value;
    const nlogic::NLogic one = nlogic::New(1).value;
};

TEST_F(Printing, PrintlnPutsASpaceBetweenEveryTwoOperandsAndEndsTheLine) {
    report.println("Not: ", quarter, "x", true, 0.5);
    EXPECT_EQ(report.text(), "Not:  25% x true 0.5\n");
}

TEST_F(Printing, PrintSpacesOnlyBetweenTwoOperandsThatAreNotText) {
    report.print("a", "b", quarter, one, "c", false, true, "\n");
    EXPECT_EQ(report.text(), "ab25% 100%cfalse true\n");
}

TEST_F(Printing, WritesAListAndAnError) {
    report.println(std::array<nlogic::NLogic, 2>{quarter, one});
    report.println(*nlogic::New(nullptr).err);
    EXPECT_EQ(report.text(),
              "[25% 100%]\nfloat32ForValue(): <nil> не является числом или логическим значением\n");
}

TEST_F(Printing, KeepsWhatEarlierCallsWrote) {
    report.println("one");
    report.print("two");
    report.println();
    EXPECT_EQ(report.text(), "one\ntwo\n");
}

}  // namespace

// Round axis values and the numbers' text: the same on every platform.
#include <gtest/gtest.h>

#include "pictures/nice_scale.h"
#include "pictures/number_text.h"

namespace kolvari::pictures {
namespace {

// The range and the number of ticks asked for, then the ticks expected.
struct TicksCase {
    double low;
    double high;
    int count;
    double first;
    double step;
    // May differ from the number asked for: 0 to 100 with 5 asked gives 6, as both ends get a
    // tick.
    int ticks;
    // Digits after the point that the step needs in a label: 2 for a step of 0.02.
    int decimals;
};

class NiceTicksTable : public ::testing::TestWithParam<TicksCase> {};

TEST_P(NiceTicksTable, StepIsOneTwoOrFiveTimesAPowerOfTen) {
    const TicksCase& c = GetParam();
    const AxisTicks ticks = NiceTicks(c.low, c.high, c.count);
    EXPECT_DOUBLE_EQ(ticks.first, c.first);
    EXPECT_DOUBLE_EQ(ticks.step, c.step);
    EXPECT_EQ(ticks.count, c.ticks);
    EXPECT_EQ(ticks.decimals, c.decimals);
    // Ticks stay inside the range instead of widening it: for 0 to 97 with a step of 20 the last
    // is 80, not 100.
    EXPECT_GE(ticks.Value(0), c.low);
    EXPECT_LE(ticks.Value(ticks.count - 1), c.high);
}

INSTANTIATE_TEST_SUITE_P(Ranges, NiceTicksTable,
                         ::testing::Values(TicksCase {0.0, 100.0, 5, 0.0, 20.0, 6, 0},
                                           TicksCase {0.0, 97.0, 5, 0.0, 20.0, 5, 0},
                                           // negative time before the start
                                           TicksCase {-0.41, 119.59, 6, 0.0, 20.0, 6, 0},
                                           TicksCase {-3.0, 2.99, 6, -3.0, 1.0, 6, 0},
                                           TicksCase {0.0, 0.37, 4, 0.0, 0.1, 4, 1},
                                           TicksCase {0.02, 0.09, 3, 0.02, 0.02, 4, 2},
                                           TicksCase {-2400.0, 600.0, 6, -2000.0, 500.0, 6, 0},
                                           TicksCase {5.0, 5.0, 5, 5.0, 1.0, 1, 0}));

// The result is 1, 2 or 5 times a power of ten, so 999 gives 500. Zero has no such value below it
// and gives 1.
TEST(NiceAtMost, LargestRoundValueNotAbove) {
    EXPECT_DOUBLE_EQ(NiceAtMost(37.0), 20.0);
    EXPECT_DOUBLE_EQ(NiceAtMost(5.0), 5.0);
    EXPECT_DOUBLE_EQ(NiceAtMost(999.0), 500.0);
    EXPECT_DOUBLE_EQ(NiceAtMost(1.0), 1.0);
    EXPECT_DOUBLE_EQ(NiceAtMost(0.7), 0.5);
    EXPECT_DOUBLE_EQ(NiceAtMost(0.0), 1.0);
}

TEST(RoundAtMost, ItsTextIsRoundAtEveryMagnitude) {
    const struct {
        double limit;
        const char* text;
    } cases[] = {
        {37.0, "20"},
        {0.7, "0.5"},
        {2500.0, "2000"},
        {0.0123, "0.01"},
        {0.00042, "0.0002"},       // finer than the old three decimals
        {9.9e6, "5000000"},
        {1.2e7, "1e7"},
        {1.7e38, "1e38"},          // 10 to the 38 in a double is not exactly that
        {6.0e37, "5e37"},
        {3.0e-7, "2e-7"},
        {1.5e-45, "1e-45"},
        {0.0, "1"},
    };
    for (const auto& c : cases) {
        const RoundValue round = RoundAtMost(c.limit);
        // The text is made from the digit and the exponent, not from the double, so an inexact
        // power of ten cannot leak into it: 1.7e38 reads 1e38.
        EXPECT_EQ(RoundValueText(round.digit, round.exponent), c.text) << c.limit;
        EXPECT_DOUBLE_EQ(round.value, NiceAtMost(c.limit));
        // A limit of 0 gives 1, which lies above the limit, so the bounds do not apply to it.
        if (c.limit > 0.0) {
            // The small allowance is for powers of ten that a double cannot hold exactly.
            EXPECT_LE(round.value, c.limit * (1.0 + 1e-12)) << c.limit;
            EXPECT_GT(round.value * 10.0, c.limit) << c.limit;
        }
    }
}

// The result is a multiple of a round step and need not be 1, 2 or 5 times a power of ten itself:
// 131 gives 140, seven steps of 20. A value already on a multiple, such as 10, stays.
TEST(NiceCeiling, SmallestRoundMultipleNotBelow) {
    EXPECT_DOUBLE_EQ(NiceCeiling(87.3, 5), 100.0);
    EXPECT_DOUBLE_EQ(NiceCeiling(10.0, 5), 10.0);
    EXPECT_DOUBLE_EQ(NiceCeiling(131.0, 5), 140.0);
}

// A value that rounds to zero loses its minus sign, so -0.004 with two digits reads 0.00.
// Coordinates have at most one decimal and drop it when it is zero.
TEST(NumberText, FixedDigitsWithoutNegativeZero) {
    EXPECT_EQ(NumberLabel(12.5, 2), "12.50");
    EXPECT_EQ(NumberLabel(-0.004, 2), "0.00");
    EXPECT_EQ(NumberLabel(-0.0, 0), "0");
    EXPECT_EQ(NumberLabel(-20.0, 0), "-20");
    EXPECT_EQ(NumberLabel(1e20, 0), "100000000000000000000");
    EXPECT_EQ(CoordinateText(12.0), "12");
    EXPECT_EQ(CoordinateText(12.34), "12.3");
    EXPECT_EQ(CoordinateText(-0.04), "0");
    EXPECT_EQ(CoordinateText(-7.25), "-7.2");  // -7.25 is exact: ties go to even
}

}  // namespace
}  // namespace kolvari::pictures

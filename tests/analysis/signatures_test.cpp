/*
 * Checks that positions and speeds become int32 signatures by scaling by 100000, rounding half to
 * even and clamping to the int32 range, with a position's three scaled coordinates summed into one
 * value.
 */
#include "analysis/signatures.h"

#include <limits>

#include <gtest/gtest.h>

namespace kolvari {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct PositionCase {
    Position position;
    std::int32_t expected;
};

// The clamp applies to the sum: 21474.8 alone scales to about 2147480000, which still fits, and
// y's 100000 takes it past kMax. Clamping each coordinate first would make the cancelling row
// 499999.
TEST(PositionSignature, RoundsEachCoordinateToEvenThenSums) {
    const PositionCase cases[] = {
        {{0.015625f, 1.0f, 2.0f}, 1562 + 100000 + 200000},   // 1562.5 goes to the even 1562
        {{-0.015625f, 1.0f, 2.0f}, -1562 + 300000},
        {{0.046875f, 1.0f, 1.0f}, 4688 + 200000},            // 4687.5 goes to 4688
        {{1000.5f, -2000.25f, 3.125f}, 100050000 - 200025000 + 312500},
        {{21474.0f, 0.0f, 0.0f}, 2147400000},
        {{21474.8f, 1.0f, 0.0f}, kMax},                       // beyond the range: clamped
        {{-21474.8f, -1.0f, 0.0f}, kMin},
        {{3.0e38f, 1.0f, 1.0f}, kMax},                        // far beyond 64 bits, no overflow
        {{-3.0e38f, 3.0e38f, 5.0f}, 500000},                  // cancels exactly
        {{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), 1.0f}, kMax},
    };
    for (const PositionCase& c : cases) {
        EXPECT_EQ(PositionSignatureOf(c.position), c.expected)
            << c.position.x << " " << c.position.y << " " << c.position.z;
    }
}

// 1/64 and 3/64 are exact in float32, so they scale to true ties; rounding half up would give 1563
// for the first, truncation 4687 for the second.
TEST(SpeedSignature, RoundsToEvenAndClamps) {
    EXPECT_EQ(SpeedSignatureOf(0.0f), 0);
    EXPECT_EQ(SpeedSignatureOf(0.000004f), 0);       // a rider standing still
    EXPECT_EQ(SpeedSignatureOf(0.000006f), 1);
    EXPECT_EQ(SpeedSignatureOf(0.015625f), 1562);    // tie to even
    EXPECT_EQ(SpeedSignatureOf(0.046875f), 4688);
    EXPECT_EQ(SpeedSignatureOf(360.0f), 36000000);
    // Scales to 3000000000, above kMax's 2147483647.
    EXPECT_EQ(SpeedSignatureOf(30000.0f), kMax);
    EXPECT_EQ(SpeedSignatureOf(std::numeric_limits<float>::infinity()), kMax);
}

}  // namespace
}  // namespace kolvari

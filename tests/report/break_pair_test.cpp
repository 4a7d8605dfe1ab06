/*
 * Compares the formatting of a before/after pair of counts with the C library's, for every pairing
 * of 13 values.
 */
#include "report/break_pair.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>

namespace kolvari {
namespace {

TEST(FormatBreakPair, MatchesTheCLibrary) {
    const std::int32_t counts[] = {std::numeric_limits<std::int32_t>::min(), -12345, -999, -100, -1, 0, 1, 9, 999,
                                   1000, 9999, 12345, std::numeric_limits<std::int32_t>::max()};
    for (const std::int32_t before : counts) {
        for (const std::int32_t after : counts) {
            char expected[64];
            // The first count is padded to four and never cut: 9 and 1000 give "   9/1000", -12345
            // and 0 give "-12345/0".
            std::snprintf(expected, sizeof expected, "%4d%s%1d", before, "/", after);
            EXPECT_EQ(FormatBreakPair(before, after), expected) << before << " " << after;
        }
    }
}

}  // namespace
}  // namespace kolvari

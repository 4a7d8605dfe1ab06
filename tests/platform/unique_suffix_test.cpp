/*
 * Calls UniqueSuffix a thousand times with the same two arguments, so the results in the set stay
 * distinct only if something else changes from call to call.
 */
#include "platform/unique_suffix.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kolvari {
namespace {

TEST(UniqueSuffix, TwelveSmallHexDigitsThatDifferWithinOneTickOfTheClock) {
    std::set<std::string> seen;
    for (int call = 0; call < 1000; ++call) {
        const std::string suffix = UniqueSuffix(123456789, 4242);
        ASSERT_EQ(suffix.size(), 12u) << suffix;
        EXPECT_EQ(suffix.find_first_not_of("0123456789abcdef"), std::string::npos) << suffix;
        seen.insert(suffix);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
}  // namespace kolvari

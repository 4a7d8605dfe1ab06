#include "follow/run_id.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kolvari::follow {
namespace {

TEST(RunIdOf, XxhThreeOneTwentyEightInLowerCaseHex) {
    // The reference value of XXH3-128 for no bytes, high half first.
    EXPECT_EQ(RunIdOf(""), "99aa06d3014798d86001c324468d497f");
    std::set<std::string> ids;
    std::string bytes(40000, '\0');
    for (std::size_t i = 0; i < 64; ++i) {
        bytes[i * 600] = 1;  // one byte changed anywhere makes another run
        const std::string id = RunIdOf(bytes);
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
        ids.insert(id);
        EXPECT_EQ(RunIdOf(bytes), id);
    }
    EXPECT_EQ(ids.size(), 64u);
}

}  // namespace
}  // namespace kolvari::follow

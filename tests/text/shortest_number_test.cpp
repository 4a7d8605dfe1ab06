/*
 * Checks that ShortestText writes as few digits as still identify the value, separately for float
 * and double. Each text is compared with a fixed spelling, and finite values are also read back
 * with std::from_chars and compared bit by bit.
 */
#include "text/shortest_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace kolvari {
namespace {

// Exponent form appears where it is shorter: 1e10f is "1e+10", but 100 stays "100". The sign of
// zero is kept and that of a NaN is dropped.
TEST(ShortestText, IsTheShortestTextThatReadsBackToTheSameFloat) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},  // the double nearest 0.1f would be 0.10000000149011612
        {1432.125f, "1432.125"},
        {1.0f / 3.0f, "0.33333334"},
        {2142.262f, "2142.262"},
        {100.0f, "100"},
        {16777216.0f, "16777216"},
        {1e10f, "1e+10"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {-67.65631f, "-67.65631"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
        {-std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        const std::string text = ShortestText(test.value);
        EXPECT_EQ(text, test.text);
        // A negative NaN is written as "nan", so its bits could not come back.
        if (!std::isfinite(test.value)) {
            continue;
        }
        // Read back as a float, and as a double narrowed to float as JSON
        // readers and spreadsheets do: the same bits either way.
        float asFloat = 0;
        double asDouble = 0;
        ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), asFloat).ec, std::errc());
        ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), asDouble).ec, std::errc());
        // Bits are compared because -0.0f == 0.0f holds, and a lost sign would go unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(asFloat), std::bit_cast<std::uint32_t>(test.value));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(asDouble)), std::bit_cast<std::uint32_t>(test.value));
    }
}

// The argument's type decides how many digits are needed: 0.1f passed as a float gives "0.1", but
// widened to double it takes "0.10000000149011612" to tell it from its neighbours.
TEST(ShortestText, IsTheShortestTextThatReadsBackToTheSameDouble) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {static_cast<double>(0.1f), "0.10000000149011612"},  // a float's exact difference, as a double
        {-2.7494711875915527, "-2.7494711875915527"},
        {1e22, "1e+22"},
        {-0.0, "-0"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {-std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        const std::string text = ShortestText(test.value);
        EXPECT_EQ(text, test.text);
        if (std::isfinite(test.value)) {
            double back = 0;
            ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), back).ec, std::errc());
            EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(test.value));
        }
    }
}

}  // namespace
}  // namespace kolvari

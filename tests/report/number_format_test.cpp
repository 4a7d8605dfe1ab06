#include "report/number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

// The report's own formatting checked against references computed another
// way: the C library's exact conversions, which the program itself never uses.
namespace kolvari {
namespace {

std::string PaddedTo8(std::string text) {
    if (text.size() < 8) {
        text.insert(0, 8 - text.size(), ' ');
    }
    return text;
}

// A float times 100 is exact in a double (24 + 7 bits), std::round goes
// away from zero on exact halves, and the C library prints a whole double
// exactly.
std::string ReferenceFixedTwo(float value) {
    const double hundredths = std::round(static_cast<double>(value) * 100.0);
    char digits[64];
    std::snprintf(digits, sizeof digits, "%03.0f", std::fabs(hundredths));
    const std::string whole = digits;
    const std::size_t units = whole.size() - 2;
    const std::string sign = hundredths != 0.0 && value < 0.0f ? "-" : "";
    return PaddedTo8(sign + whole.substr(0, units) + "." + whole.substr(units));
}

std::vector<float> SampleFloats() {
    std::vector<float> values;
    // A spread over every sign and exponent...
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 16411) {
        values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    }
    // ...and the exact eighths, where halves of a hundredth lie, with their
    // neighbours on either side.
    for (int eighths = -80000; eighths <= 80000; ++eighths) {
        const float value = static_cast<float>(eighths) / 8.0f;
        values.push_back(value);
        values.push_back(std::nextafter(value, -std::numeric_limits<float>::infinity()));
        values.push_back(std::nextafter(value, std::numeric_limits<float>::infinity()));
    }
    values.push_back(std::numeric_limits<float>::max());
    values.push_back(-std::numeric_limits<float>::max());
    values.push_back(std::numeric_limits<float>::min());
    values.push_back(std::numeric_limits<float>::denorm_min());
    return values;
}

TEST(NumberFormatTest, FloatsMatchAnExactReference) {
#if !defined(__GLIBC__) && !(defined(__USE_MINGW_ANSI_STDIO) && __USE_MINGW_ANSI_STDIO)
    GTEST_SKIP() << "the reference needs a C library whose printf converts exactly";
#endif
    int mismatches = 0;
    for (const float value : SampleFloats()) {
        if (!std::isfinite(value)) {
            continue;  // their forms are in the report's table
        }
        const std::string expected = ReferenceFixedTwo(value);
        const std::string actual = FormatFixedTwo(value, '.');
        if (actual != expected && ++mismatches <= 10) {
            ADD_FAILURE() << "bits 0x" << std::hex << std::bit_cast<std::uint32_t>(value) << ": got \"" << actual
                          << "\", expected \"" << expected << "\"";
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberFormatTest, HundredthsMatchTheCLibrary) {
    std::vector<std::int32_t> values = {std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max(), -100, -99, -1, 0, 1, 99, 100};
    for (std::int64_t v = std::numeric_limits<std::int32_t>::min(); v <= std::numeric_limits<std::int32_t>::max();
         v += 65537) {
        values.push_back(static_cast<std::int32_t>(v));
    }
    for (const std::int32_t value : values) {
        // value / 100.0 lies far closer to the exact quotient than half a hundredth.
        char expected[64];
        std::snprintf(expected, sizeof expected, "%8.2f", static_cast<double>(value) / 100.0);
        EXPECT_EQ(FormatHundredths(value, '.'), expected) << value;
    }
}

TEST(NumberFormatTest, BreakPairsMatchTheCLibrary) {
    const std::int32_t counts[] = {std::numeric_limits<std::int32_t>::min(), -12345, -999, -100, -1, 0, 1, 9, 999,
                                   1000, 9999, 12345, std::numeric_limits<std::int32_t>::max()};
    for (const std::int32_t before : counts) {
        for (const std::int32_t after : counts) {
            char expected[64];
            std::snprintf(expected, sizeof expected, "%4d%s%1d", before, "/", after);
            EXPECT_EQ(FormatBreakPair(before, after), expected) << before << " " << after;
        }
    }
}

}  // namespace
}  // namespace kolvari

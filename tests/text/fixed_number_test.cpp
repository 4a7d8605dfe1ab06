/*
 * Compares FixedText and HundredthsText with hand-written tables for each option of the form, and
 * with sweeps over many values whose expected text comes from another conversion. SampleFloats
 * feeds the float sweep and ReferenceFixedTwo gives its answers; the double sweep relies on
 * std::to_chars and the hundredths on snprintf. The two FixedText sweeps count their mismatches
 * and print just the first ten, so a broken conversion does not flood the log, and the final check
 * on the count decides the result.
 */
#include "text/fixed_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

// The fixed forms checked against references computed another way: the C
// library's and std::to_chars's exact conversions, which the program itself
// never uses for them.
namespace kolvari {
namespace {

// The report's "%8.2f": halves away from zero, eight characters.
constexpr FixedForm kReportForm {.decimals = 2, .halves = Halves::AwayFromZero, .width = 8};

// The width is a minimum: longer text comes back whole. The test also keeps the unsigned 8 -
// size() from wrapping around.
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
    // At least three digits, so that a units digit is left once the last two are split off: 0.05f
    // gives 5, "005", then "0.05". The sign is left out here and put back below. The largest float
    // gives 41 digits, which fit the buffer.
    std::snprintf(digits, sizeof digits, "%03.0f", std::fabs(hundredths));
    const std::string whole = digits;
    const std::size_t units = whole.size() - 2;
    // -0.001f rounds to -0.0, which compares equal to 0.0, so a value that rounds to zero gets no
    // sign.
    const std::string sign = hundredths != 0.0 && value < 0.0f ? "-" : "";
    return PaddedTo8(sign + whole.substr(0, units) + "." + whole.substr(units));
}

// The sweep over bit patterns also yields NaNs, so callers must filter. Its counter has 64 bits
// because a 32-bit one could never exceed 0xFFFFFFFF and the loop would not end. The step gives
// about 511 samples for each sign and exponent.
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

TEST(FixedText, FloatsInTheReportsFormMatchAnExactReference) {
#if !defined(__GLIBC__) && !(defined(__USE_MINGW_ANSI_STDIO) && __USE_MINGW_ANSI_STDIO)
    GTEST_SKIP() << "the reference needs a C library whose printf converts exactly";
#endif
    int mismatches = 0;
    for (const float value : SampleFloats()) {
        // The reference splits digits and would turn "inf" into "i.nf".
        if (!std::isfinite(value)) {
            continue;  // their forms are in the table of names
        }
        const std::string expected = ReferenceFixedTwo(value);
        const std::string actual = FixedText(value, kReportForm);
        // The count goes up on a mismatch alone, since && stops at equal texts; from the eleventh
        // on they are counted but not printed.
        if (actual != expected && ++mismatches <= 10) {
            ADD_FAILURE() << "bits 0x" << std::hex << std::bit_cast<std::uint32_t>(value) << ": got \"" << actual
                          << "\", expected \"" << expected << "\"";
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(HundredthsText, MatchesTheCLibrary) {
    std::vector<std::int32_t> values = {std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max(), -100, -99, -1, 0, 1, 99, 100};
    // 65537 * 65535 is 2^32 - 1, so the last step lands exactly on the largest int32 and the next
    // increment would overflow a 32-bit counter.
    for (std::int64_t v = std::numeric_limits<std::int32_t>::min(); v <= std::numeric_limits<std::int32_t>::max();
         v += 65537) {
        values.push_back(static_cast<std::int32_t>(v));
    }
    for (const std::int32_t value : values) {
        // value / 100.0 lies far closer to the exact quotient than half a hundredth.
        char expected[64];
        std::snprintf(expected, sizeof expected, "%8.2f", static_cast<double>(value) / 100.0);
        EXPECT_EQ(HundredthsText(value, {.width = 8}), expected) << value;
    }
}

// Fewer than two decimals means rounding the integer: 125 to one decimal is a tie that goes to the
// even "1.2", 135 goes to "1.4", and AwayFromZero makes 125 "1.3". -4 rounds to zero and loses its
// sign, while a third decimal just adds a zero. The smallest int64 is here because its magnitude
// does not fit in an int64.
TEST(HundredthsText, IsTheHundredthsWithTwoDecimalsAndNoPadding) {
    const struct {
        std::int64_t hundredths;
        FixedForm form;
        const char* text;
    } cases[] = {
        {11358, {}, "113.58"},
        {301, {}, "3.01"},
        {0, {}, "0.00"},
        {-5, {}, "-0.05"},
        {-2147483647 - 1, {}, "-21474836.48"},
        {2147483647, {}, "21474836.47"},
        {std::numeric_limits<std::int64_t>::min(), {}, "-92233720368547758.08"},
        {std::numeric_limits<std::int64_t>::max(), {}, "92233720368547758.07"},
        {994, {.decimalSeparator = ','}, "9,94"},
        {994, {.plusSign = true}, "+9.94"},
        {-994, {.plusSign = true}, "-9.94"},
        {0, {.plusSign = true}, "0.00"},
        {-5, {.width = 8}, "   -0.05"},
        {125, {.decimals = 1}, "1.2"},
        {135, {.decimals = 1}, "1.4"},
        {125, {.decimals = 1, .halves = Halves::AwayFromZero}, "1.3"},
        {-4, {.decimals = 1}, "0.0"},
        {-5, {.decimals = 1, .halves = Halves::AwayFromZero}, "-0.1"},
        {99950, {.decimals = 0}, "1000"},
        {7, {.decimals = 3}, "0.070"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(HundredthsText(test.hundredths, test.form), test.text) << test.hundredths;
    }
}

// An infinity follows the sign rules of numbers, a NaN shows no sign whatever its sign bit or
// plusSign says, and the width pads both.
TEST(FixedText, NamesWhatIsNotANumber) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double value;
        FixedForm form;
        const char* text;
    } cases[] = {
        {kInfinity, {}, "INF"},
        {-kInfinity, {}, "-INF"},
        {kInfinity, {.plusSign = true}, "+INF"},
        {-kInfinity, {.plusSign = true}, "-INF"},
        {kNaN, {}, "NAN"},
        {-kNaN, {.plusSign = true}, "NAN"},
        {kInfinity, kReportForm, "     INF"},
        {-kNaN, kReportForm, "     NAN"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(FixedText(test.value, test.form), test.text) << test.text;
    }
}

// Rounding works on the double's exact binary value, not on the decimal literal: 0.125 is a true
// tie and goes to the even "0.12", whereas 9.995 is stored slightly lower and gives "9.99". The
// sign is decided after rounding, so 0.001 gets no plus.
TEST(FixedText, WritesTheRoundedValueInTheForm) {
    const struct {
        double value;
        FixedForm form;
        const char* text;
    } cases[] = {
        {12.5, {}, "12.50"},
        {-0.001, {}, "0.00"},  // reads as zero: no sign
        {-0.0, {.plusSign = true}, "0.00"},
        {0.001, {.plusSign = true}, "0.00"},
        {1.5, {.plusSign = true}, "+1.50"},
        {-0.25, {.plusSign = true}, "-0.25"},
        {2.5, {.decimals = 0}, "2"},  // halves to even
        {3.5, {.decimals = 0}, "4"},
        {2.5, {.decimals = 0, .halves = Halves::AwayFromZero}, "3"},
        {-2.5, {.decimals = 0, .halves = Halves::AwayFromZero}, "-3"},
        {0.125, {}, "0.12"},
        {0.125, {.halves = Halves::AwayFromZero}, "0.13"},
        {0.375, {}, "0.38"},
        {0.1, {.decimals = 20}, "0.10000000000000000555"},  // the double's exact value
        {12.34, {.decimals = 1}, "12.3"},
        {-0.5, {.decimals = 1}, "-0.5"},
        {40.0, {.decimals = 1}, "40.0"},
        {9.995, {}, "9.99"},  // just below the half
        {9.9951, {}, "10.00"},
        {1234.5, {.decimalSeparator = ','}, "1234,50"},
        {1e22, {.decimals = 0}, "10000000000000000000000"},
        {5e-324, {.decimals = 3}, "0.000"},
        {-1.0, {.width = 8}, "   -1.00"},
        {123456789.0, {.width = 8}, "123456789.00"},  // never cut
    };
    for (const auto& test : cases) {
        EXPECT_EQ(FixedText(test.value, test.form), test.text) << test.text;
    }
    // The largest double is about 1.8e308, so it has 309 digits before the point, and no decimals
    // means no separator.
    EXPECT_EQ(FixedText(std::numeric_limits<double>::max(), {.decimals = 0}).size(), 309u);
}

// To nearest with halves to even is what std::to_chars does with a precision.
TEST(FixedText, DoublesMatchStdToChars) {
    std::vector<double> values = {0.5, 1.5, 2.5, -0.5, 0.125, 0.375, -0.625, 1e300, -1e-300, 5e-324,
                                  std::numeric_limits<double>::max()};
    // Steps of 1/64 hit the ties of every precision tried below: 0.5 for none, 0.25 for one, 0.125
    // for two and 0.0625 for three decimals. The neighbour just above each must round up where the
    // tie may not.
    for (int eighths = -8000; eighths <= 8000; ++eighths) {
        values.push_back(eighths / 64.0);
        values.push_back(std::nextafter(eighths / 64.0, 1e9));
    }
    // Stops short of the bit pattern of infinity, so each value is finite. The first pass adds 0.0
    // and -0.0.
    for (std::uint64_t bits = 0; bits < 0x7FF0000000000000u; bits += 0x0000'FC01'2345'6789u) {
        values.push_back(std::bit_cast<double>(bits));
        values.push_back(-std::bit_cast<double>(bits));
    }
    int mismatches = 0;
    for (const double value : values) {
        for (int decimals = 0; decimals <= 3; ++decimals) {
            // The longest text is 314 characters: a sign, 309 digits, the point and three
            // decimals.
            char buffer[400];
            const auto result =
                std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
            ASSERT_EQ(result.ec, std::errc());
            std::string expected(buffer, result.ptr);
            // True when nothing but zeros follows the sign: "-0.00" loses it, "-0.01" keeps it.
            if (expected.front() == '-' && expected.find_first_not_of("-0.") == std::string::npos) {
                expected.erase(0, 1);  // a "-0.00" reads as zero
            }
            const std::string actual = FixedText(value, {.decimals = decimals});
            if (actual != expected && ++mismatches <= 10) {
                ADD_FAILURE() << std::hexfloat << value << " to " << decimals << ": got \"" << actual
                              << "\", expected \"" << expected << "\"";
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace kolvari

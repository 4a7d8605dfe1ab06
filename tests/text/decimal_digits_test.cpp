/*
 * Checks the decimal text of unsigned values up to the largest WideUnsigned, with zeros in front
 * up to a minimum length that never cuts digits off.
 */
#include "text/decimal_digits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kolvari {
namespace {

TEST(DecimalDigits, WritesEveryDigitZeroFilledToTheMinimum) {
    // All bits set: 2^128 - 1, which has 39 digits, so a minimum of 41 puts two zeros in front.
    const WideUnsigned kMaximum = ~WideUnsigned {0};
    const struct {
        WideUnsigned value;
        std::size_t minimumDigits;
        std::string text;
    } cases[] = {
        {0, 1, "0"},
        {0, 0, "0"},
        {7, 2, "07"},
        {2004, 4, "2004"},
        {12, 4, "0012"},
        {12345, 2, "12345"},
        {UINT64_MAX, 1, "18446744073709551615"},
        {kMaximum, 1, "340282366920938463463374607431768211455"},
        {kMaximum, 41, "00340282366920938463463374607431768211455"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(DecimalDigits(test.value, test.minimumDigits), test.text) << test.text;
    }
}

}  // namespace
}  // namespace kolvari

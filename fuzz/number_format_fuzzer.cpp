// The number forms against references built another way: the C library's
// exact decimal expansion of the float, rounded by hand with halves away from
// zero (the report's form); std::to_chars for a double to nearest with halves
// to even; printf for the hundredths and the break pairs; decimal digits of
// 128-bit values by doubling a decimal string.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "byte_cursor.h"
#include "fuzz_check.h"
#include "report/break_pair.h"
#include "text/decimal_digits.h"
#include "text/fixed_number.h"

namespace {

// Pads on the left to the eight characters that reportForm asks for. Longer text passes unchanged,
// and the size test keeps the unsigned 8 - size from wrapping.
std::string RightAligned(std::string text) {
    if (text.size() < 8) {
        text.insert(0, 8 - text.size(), ' ');
    }
    return text;
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
    // The index is tested before it is decremented, so digit 0 is visited and the unsigned counter
    // never wraps. A nine turns to zero and carries on: "199" becomes "200".
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    // Reached only when every digit was a nine: "999" has become "000" and now becomes "1000".
    digits.insert(0, 1, '1');
}

std::string ReferenceFixedTwo(float value, char separator) {
    if (std::isnan(value)) {
        return RightAligned("NAN");
    }
    if (std::isinf(value)) {
        return RightAligned(value < 0 ? "-INF" : "INF");
    }
    // A float has at most 149 digits after the point: this is its exact value.
    char buffer[512];
    // 160 places leave nothing for printf to round, so the rounding below sees the true digits.
    // The sign is put back at the end.
    std::snprintf(buffer, sizeof buffer, "%.160f", std::fabs(static_cast<double>(value)));
    const std::string exact = buffer;
    const std::size_t point = exact.find('.');
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, 2);
    // Halves go away from zero, so the third decimal alone decides. 0.125 gives "012" and a '5',
    // hence "013" and 0.13; the float nearest to 1.005 lies just below it, shows a '4' and stays
    // 1.00.
    if (exact[point + 3] >= '5') {
        Increment(digits);
    }
    while (digits.size() > 3 && digits[0] == '0') {
        digits.erase(0, 1);
    }
    // Tested after rounding, so -0.001 as well as -0.0 comes out as "0.00" without a sign.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string text = std::signbit(value) && !zero ? "-" : "";
    text += digits.substr(0, digits.size() - 2);
    text.push_back(separator);
    text += digits.substr(digits.size() - 2);
    return RightAligned(text);
}

std::string ReferenceHundredths(std::int32_t hundredths, char separator) {
    char buffer[64];
    // Every 32-bit integer is exact as a double, and the error of the division is far below half a
    // hundredth, so two decimals give back the same digits: -5 becomes "-0.05".
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(hundredths) / 100.0);
    std::string text = buffer;
    text[text.find('.')] = separator;
    return RightAligned(text);
}

std::string ReferenceBreakPair(std::int32_t before, std::int32_t after) {
    char buffer[64];
    // Only the first number is padded: 7 and 12 give "   7/12".
    std::snprintf(buffer, sizeof buffer, "%4d/%d", static_cast<int>(before), static_cast<int>(after));
    return buffer;
}

std::string ReferenceDecimal(kolvari::WideUnsigned value, std::size_t minimumDigits) {
    std::string digits = "0";
    // Each pass doubles the number held in the string and adds the next bit, highest first: for 5
    // (binary 101) the last three passes give 1, 2 and 5.
    for (int bit = 127; bit >= 0; --bit) {
        int carry = static_cast<int>((value >> bit) & 1u);
        for (std::size_t i = digits.size(); i-- > 0;) {
            const int d = (digits[i] - '0') * 2 + carry;
            digits[i] = static_cast<char>('0' + d % 10);
            carry = d / 10;
        }
        // A digit yields at most 9 * 2 + 1 = 19, so the carry out of the first digit is 0 or 1 and
        // one '1' in front is enough.
        if (carry != 0) {
            digits.insert(0, 1, '1');
        }
    }
    if (digits.size() < minimumDigits) {
        digits.insert(0, minimumDigits - digits.size(), '0');
    }
    return digits;
}

// std::to_chars's own rounding, without the sign of a result that reads as zero.
std::string ReferenceFixed(double value, int decimals) {
    // Room for the largest double: 309 integer digits, a sign, a point and the at most 7 decimals
    // asked for here.
    char buffer[400];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

}  // namespace

// The order of the Take calls is the input's layout: inserting or moving one changes the meaning
// of the bytes after it, and so of saved inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kolvari::fuzz::ByteCursor cursor(data, size);
    const float value = std::bit_cast<float>(cursor.Take<std::uint32_t>());
    const auto hundredths = cursor.Take<std::int32_t>();
    const auto before = cursor.Take<std::int32_t>();
    const auto after = cursor.Take<std::int32_t>();
    const char separator = (cursor.Take<std::uint8_t>() & 1) != 0 ? ',' : '.';
    const auto low = cursor.Take<std::uint64_t>();
    const auto high = cursor.Take<std::uint64_t>();
    // Up to 47, past the 39 digits of the largest 128-bit value, so zero padding is exercised even
    // there.
    const std::size_t minimumDigits = cursor.Take<std::uint8_t>() % 48;
    const double wideValue = std::bit_cast<double>(cursor.Take<std::uint64_t>());
    const int decimals = cursor.Take<std::uint8_t>() % 8;
    const kolvari::FixedForm reportForm {
        .decimals = 2, .decimalSeparator = separator, .halves = kolvari::Halves::AwayFromZero, .width = 8};

    FUZZ_CHECK(kolvari::FixedText(value, reportForm) == ReferenceFixedTwo(value, separator), "FixedText of a float");
    // Only finite doubles are compared; the float check above covers NaN and the infinities.
    if (std::isfinite(wideValue)) {
        FUZZ_CHECK(kolvari::FixedText(wideValue, {.decimals = decimals}) == ReferenceFixed(wideValue, decimals),
                   "FixedText of a double");
    }
    FUZZ_CHECK(kolvari::HundredthsText(hundredths, reportForm) == ReferenceHundredths(hundredths, separator),
               "HundredthsText");
    FUZZ_CHECK(kolvari::FormatBreakPair(before, after) == ReferenceBreakPair(before, after), "FormatBreakPair");
    // Widened before the shift, since shifting a 64-bit value by 64 is undefined.
    const kolvari::WideUnsigned wide = (static_cast<kolvari::WideUnsigned>(high) << 64) | low;
    FUZZ_CHECK(kolvari::DecimalDigits(wide, minimumDigits) == ReferenceDecimal(wide, minimumDigits),
               "DecimalDigits");
    return 0;
}

#include "report/number_format.h"

#include <bit>
#include <cstddef>
#include <utility>

namespace kolvari {
namespace {

constexpr std::size_t kFieldWidth = 8;

std::string RightAligned(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.insert(0, width - text.size(), ' ');
    }
    return text;
}

// A magnitude of `units` and `hundredths` (0 to 99) with its sign, in the
// eight-character field. A magnitude of 0.00 never has a sign.
std::string FixedField(bool negative, WideUnsigned units, unsigned hundredths, char decimalSeparator) {
    std::string text;
    if (negative && (units != 0 || hundredths != 0)) {
        text.push_back('-');
    }
    text += DecimalDigits(units);
    text.push_back(decimalSeparator);
    text.push_back(static_cast<char>('0' + hundredths / 10));
    text.push_back(static_cast<char>('0' + hundredths % 10));
    return RightAligned(std::move(text), kFieldWidth);
}

std::uint32_t Magnitude(std::int32_t value) {
    // Two's complement: also right for the most negative value.
    const auto bits = static_cast<std::uint32_t>(value);
    return value < 0 ? 0u - bits : bits;
}

std::string IntegerText(std::int32_t value) {
    std::string text;
    if (value < 0) {
        text.push_back('-');
    }
    text += DecimalDigits(Magnitude(value));
    return text;
}

}  // namespace

std::string DecimalDigits(WideUnsigned value, std::size_t minimumDigits) {
    char digits[40];  // 2^128 has 39 digits
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    std::string text;
    if (count < minimumDigits) {
        text.assign(minimumDigits - count, '0');
    }
    while (count > 0) {
        text.push_back(digits[--count]);
    }
    return text;
}

std::string FormatFixedTwo(float value, char decimalSeparator) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const bool negative = (bits >> 31) != 0;
    const std::uint32_t exponentField = (bits >> 23) & 0xFFu;
    const std::uint32_t fraction = bits & 0x7FFFFFu;
    if (exponentField == 0xFFu) {
        if (fraction != 0) {
            return RightAligned("NAN", kFieldWidth);
        }
        return RightAligned(negative ? "-INF" : "INF", kFieldWidth);
    }
    // |value| = significand * 2^exponent exactly.
    const std::uint32_t significand = exponentField == 0 ? fraction : (fraction | 0x800000u);
    const int exponent = (exponentField == 0 ? 1 : static_cast<int>(exponentField)) - 150;

    if (exponent >= 0) {
        // A whole number: at most 2^24 * 2^104, which fits 128 bits.
        return FixedField(negative, static_cast<WideUnsigned>(significand) << exponent, 0, decimalSeparator);
    }
    // The value in hundredths is 100 * significand / 2^shift; 100 * significand
    // stays below 2^31, so from a shift of 32 on it rounds to 0.
    const int shift = -exponent;
    std::uint64_t totalHundredths = 0;
    if (shift < 32) {
        const std::uint64_t scaled = static_cast<std::uint64_t>(significand) * 100u;
        const std::uint64_t remainder = scaled & ((std::uint64_t {1} << shift) - 1);
        const std::uint64_t half = std::uint64_t {1} << (shift - 1);
        totalHundredths = (scaled >> shift) + (remainder >= half ? 1u : 0u);  // halves away from zero
    }
    return FixedField(negative, totalHundredths / 100, static_cast<unsigned>(totalHundredths % 100),
                      decimalSeparator);
}

std::string FormatHundredths(std::int32_t hundredths, char decimalSeparator) {
    const std::uint32_t magnitude = Magnitude(hundredths);
    return FixedField(hundredths < 0, magnitude / 100, magnitude % 100, decimalSeparator);
}

std::string FormatBreakPair(std::int32_t before, std::int32_t after) {
    return RightAligned(IntegerText(before), 4) + "/" + IntegerText(after);
}

}  // namespace kolvari

#include "text/fixed_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "text/decimal_digits.h"

namespace kolvari {
namespace {

// `extraBytes`: bytes of the text that are no character of their own.
std::string RightAligned(std::string text, std::size_t width, std::size_t extraBytes = 0) {
    const std::size_t characters = text.size() - extraBytes;
    if (characters < width) {
        text.insert(0, width - characters, ' ');
    }
    return text;
}

// Whether the dropped digits `rest` round the kept ones, ending in
// `lastKept`, up in magnitude.
bool RoundsUp(std::string_view rest, char lastKept, Halves halves) {
    if (rest.empty() || rest.front() < '5') {
        return false;
    }
    if (rest.front() > '5' || rest.find_first_not_of('0', 1) != std::string_view::npos) {
        return true;
    }
    // Exactly halfway.
    return halves == Halves::AwayFromZero || (lastKept - '0') % 2 != 0;
}

// The magnitude given by its exact decimal digits, `whole` before the point
// and `fraction` after it, rounded and written in `form`.
std::string Written(bool negative, std::string_view whole, std::string_view fraction, const FixedForm& form) {
    const auto decimals = static_cast<std::size_t>(std::max(form.decimals, 0));
    std::string digits(whole);
    digits += fraction.substr(0, std::min(decimals, fraction.size()));
    digits.append(decimals - std::min(decimals, fraction.size()), '0');
    const std::string_view rest = fraction.size() > decimals ? fraction.substr(decimals) : std::string_view();
    if (RoundsUp(rest, digits.back(), form.halves)) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits.insert(0, 1, '1');
        } else {
            ++digits[i - 1];
        }
    }
    // At least one digit before the separator, no zeros ahead of it.
    if (digits.size() <= decimals) {
        digits.insert(0, decimals + 1 - digits.size(), '0');
    }
    const std::size_t leadingZeros = std::min(digits.find_first_not_of('0'), digits.size() - decimals - 1);
    digits.erase(0, leadingZeros);

    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string text;
    if (!zero && negative) {
        text.push_back('-');
    } else if (!zero && form.plusSign) {
        text.push_back('+');
    }
    text.append(digits, 0, digits.size() - decimals);
    if (decimals > 0) {
        text.append(form.decimalSeparator.Text());
        text.append(digits, digits.size() - decimals, decimals);
    }
    return RightAligned(std::move(text), form.width, decimals > 0 ? form.decimalSeparator.ExtraBytes() : 0);
}

}  // namespace

std::string FixedText(double value, const FixedForm& form) {
    if (std::isnan(value)) {
        return RightAligned("NAN", form.width);
    }
    if (std::isinf(value)) {
        return RightAligned(value < 0 ? "-INF" : (form.plusSign ? "+INF" : "INF"), form.width);
    }
    // value = f * 2^exponent with 0.5 <= |f| < 1 and a 53-bit f: at most
    // 53 - exponent digits after the point, and never more than 1074, the
    // place of the smallest double; with them std::to_chars writes the exact
    // value, which is rounded here.
    int exponent = 0;
    std::frexp(value, &exponent);
    const int exactDecimals = std::clamp(53 - exponent, 0, 1074);
    const int precision = std::max(exactDecimals, std::max(form.decimals, 0) + 1);
    char buffer[310 + 1 + 1075 + 64];  // DBL_MAX has 309 digits before the point
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                                      std::chars_format::fixed, precision);
    const std::string_view exact(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t point = exact.find('.');
    return Written(std::signbit(value), exact.substr(0, point), exact.substr(point + 1), form);
}

std::string HundredthsText(std::int64_t hundredths, const FixedForm& form) {
    // Two's complement: also right for the most negative value.
    const auto bits = static_cast<std::uint64_t>(hundredths);
    const std::uint64_t magnitude = hundredths < 0 ? 0 - bits : bits;
    return Written(hundredths < 0, DecimalDigits(magnitude / 100), DecimalDigits(magnitude % 100, 2), form);
}

}  // namespace kolvari

/*
 * Turns numbers into picture text by two routes: labels and coordinates go through Label, which
 * puts 0 in place of NaN or infinity before FixedText formats them, while RoundValueText builds
 * its string from the digit and exponent alone, so no floating-point rounding enters it.
 */
#include "pictures/number_text.h"

#include <cmath>

#include "text/fixed_number.h"

namespace kolvari::pictures {
namespace {

std::string Label(double value, int decimals, bool plusSign) {
    FixedForm form;
    form.decimals = decimals;
    form.plusSign = plusSign;
    return FixedText(std::isfinite(value) ? value : 0.0, form);
}

}  // namespace

std::string NumberLabel(double value, int decimals) { return Label(value, decimals, false); }

std::string SignedNumberLabel(double value, int decimals) { return Label(value, decimals, true); }

std::string RoundValueText(int digit, int exponent) {
    constexpr int kInFull = 6;
    const std::string digitText = std::to_string(digit);
    if (exponent > kInFull || exponent < -kInFull) {
        return digitText + "e" + std::to_string(exponent);
    }
    if (exponent >= 0) {
        return digitText + std::string(static_cast<std::size_t>(exponent), '0');
    }
    // Digit 5 with exponent -2 needs one zero after the point: "0." + "0" + "5".
    return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digitText;
}

std::string CoordinateText(double value) {
    std::string text = NumberLabel(value, 1);
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0) {
        text.resize(text.size() - 2);
    }
    return text;
}

}  // namespace kolvari::pictures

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

std::string CoordinateText(double value) {
    std::string text = NumberLabel(value, 1);
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0) {
        text.resize(text.size() - 2);
    }
    return text;
}

}  // namespace kolvari::pictures

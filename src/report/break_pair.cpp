#include "report/break_pair.h"

#include "text/decimal_digits.h"

namespace kolvari {
namespace {

std::string IntegerText(std::int32_t value) {
    // Two's complement: also right for the most negative value.
    const auto bits = static_cast<std::uint32_t>(value);
    std::string text = value < 0 ? "-" : "";
    return text += DecimalDigits(value < 0 ? 0u - bits : bits);
}

}  // namespace

std::string FormatBreakPair(std::int32_t before, std::int32_t after) {
    std::string text = IntegerText(before);
    if (text.size() < 4) {
        text.insert(0, 4 - text.size(), ' ');
    }
    return text + "/" + IntegerText(after);
}

}  // namespace kolvari

#include "pictures/number_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace kolvari::pictures {

std::string FixedText(double value, int decimals) {
    if (!std::isfinite(value)) {
        value = 0.0;
    }
    std::array<char, 400> buffer {};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (error != std::errc()) {
        return "0";
    }
    std::string text(buffer.data(), end);
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);  // "-0.00" is zero
    }
    return text;
}

std::string SignedText(double value, int decimals) {
    std::string text = FixedText(value, decimals);
    if (text.front() != '-' && text.find_first_not_of("0.") != std::string::npos) {
        text.insert(0, 1, '+');
    }
    return text;
}

std::string CoordinateText(double value) {
    std::string text = FixedText(value, 1);
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0) {
        text.resize(text.size() - 2);
    }
    return text;
}

}  // namespace kolvari::pictures

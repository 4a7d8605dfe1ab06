/*
 * One template serves both types, so that std::to_chars sees the value in its own type and finds
 * the shortest digits for it.
 */
#include "text/shortest_number.h"

#include <charconv>
#include <cmath>

namespace kolvari {
namespace {

template <typename Number>
std::string Shortest(Number value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // The longest results for a double take 24 characters, such as -2.2250738585072014e-308.
    char text[64];
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

std::string ShortestText(float value) { return Shortest(value); }

std::string ShortestText(double value) { return Shortest(value); }

}  // namespace kolvari

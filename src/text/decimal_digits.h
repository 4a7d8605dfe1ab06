#pragma once

#include <cstddef>
#include <string>

namespace kolvari {

// Wide enough for the integer part of any float32 (below 2^128).
__extension__ typedef unsigned __int128 WideUnsigned;

// `value` in decimal, zero-filled on the left to at least `minimumDigits`;
// written digit by digit, so no locale can change it.
std::string DecimalDigits(WideUnsigned value, std::size_t minimumDigits = 1);

}  // namespace kolvari

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kolvari {

// The report's numbers, written here digit by digit: no C library or stream
// formatting is involved, so no locale can change them.

// Wide enough for the integer part of any float32 (below 2^128).
__extension__ typedef unsigned __int128 WideUnsigned;

// `value` in decimal, zero-filled on the left to at least `minimumDigits`.
std::string DecimalDigits(WideUnsigned value, std::size_t minimumDigits = 1);

// A float32 as "%8.2f": its exact value rounded to hundredths, a value
// exactly halfway between two hundredths going away from zero; a "-" only
// when the rounded value is not 0.00; no digit grouping; `decimalSeparator`
// between the units and the hundredths; right-aligned in eight characters, a
// longer text whole. Every finite value is written in full fixed-point form.
// Infinities are "INF" and "-INF", a not-a-number "NAN", aligned the same way.
std::string FormatFixedTwo(float value, char decimalSeparator);

// A whole number of hundredths (ticks) as "%8.2f" of hundredths / 100: the
// integer exactly, its last two digits after `decimalSeparator`.
std::string FormatHundredths(std::int32_t hundredths, char decimalSeparator);

// "%4d/%1d": `before` right-aligned in at least four characters, "/",
// `after` unpadded; neither is ever cut.
std::string FormatBreakPair(std::int32_t before, std::int32_t after);

}  // namespace kolvari

#pragma once

#include <string>

namespace kolvari::pictures {

// Numbers of the pictures as text, the same bytes on every platform and in
// every locale (std::to_chars, never printf or iostreams).

// `value` with exactly `decimals` digits after the point ("12.50"); a result
// that reads as zero has no sign. Not-a-number and infinities give "0".
std::string FixedText(double value, int decimals);

// As FixedText, with "+" before a value above zero ("+1.50", "-0.25", "0.00").
std::string SignedText(double value, int decimals);

// A picture coordinate to a tenth of a pixel, without a trailing ".0"
// ("12.3", "40", "-0.5").
std::string CoordinateText(double value);

}  // namespace kolvari::pictures

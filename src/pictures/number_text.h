#pragma once

#include <string>

namespace kolvari::pictures {

// Numbers of the pictures as text, the same bytes on every platform and in
// every locale: the fixed forms of text/fixed_number, with the pictures' own
// rule that a value that is not a finite number is drawn as 0.

// `value` with exactly `decimals` digits after the point ("12.50"); a result
// that reads as zero has no sign.
std::string NumberLabel(double value, int decimals);

// As NumberLabel, with "+" before a value above zero ("+1.50", "-0.25", "0.00").
std::string SignedNumberLabel(double value, int decimals);

// `digit` times ten to the power `exponent` written exactly, whatever the
// magnitude: in full from 0.000001 to 9000000 ("0.05", "200"), beyond that
// with an exponent ("1e38", "5e-7").
std::string RoundValueText(int digit, int exponent);

// A picture coordinate to a tenth of a pixel, without a trailing ".0"
// ("12.3", "40", "-0.5").
std::string CoordinateText(double value);

}  // namespace kolvari::pictures

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "text/decimal_separator_text.h"

namespace kolvari {

// Numbers with a fixed number of decimals, for people: worked out from the
// exact value (a float or double is a binary fraction with a finite decimal
// expansion), written without C library or stream formatting, so no locale
// can change them.

// Which way a value exactly halfway between two results goes.
enum class Halves {
    ToEven,          // to the one whose last digit is even, as printf does
    AwayFromZero,    // to the larger magnitude
};

struct FixedForm {
    int decimals = 2;
    DecimalSeparator decimalSeparator = '.';
    Halves halves = Halves::ToEven;
    bool plusSign = false;    // "+" before a value that does not read as zero
    std::size_t width = 0;    // right-aligned in at least this many characters
};

// `value` rounded to `form.decimals` digits after the separator (none with
// 0 decimals); a "-" only when the result does not read as zero; no digit
// grouping; every finite value in full, however large. Infinities are "INF"
// and "-INF" ("+INF" with the plus sign), a not-a-number "NAN".
std::string FixedText(double value, const FixedForm& form = {});

// A whole number of hundredths as the number hundredths / 100, exactly, in
// the same form: HundredthsText(-5) is "-0.05".
std::string HundredthsText(std::int64_t hundredths, const FixedForm& form = {});

}  // namespace kolvari

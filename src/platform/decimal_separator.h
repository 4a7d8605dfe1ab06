#pragma once

#include "text/decimal_separator_text.h"

namespace kolvari {

// The user's regional decimal separator, the whole character however many
// bytes it takes (up to four), "." when the setting cannot be read or is
// longer. Read afresh at every call; the C library's own locale is neither
// used nor changed.
DecimalSeparator RegionalDecimalSeparator();

}  // namespace kolvari

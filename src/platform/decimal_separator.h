#pragma once

namespace kolvari {

// The first character of the user's regional decimal separator, "." when the
// setting cannot be read. Read afresh at every call; the C library's own
// locale is neither used nor changed.
char RegionalDecimalSeparator();

}  // namespace kolvari

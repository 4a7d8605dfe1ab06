#pragma once

#include <cstdint>
#include <string>

namespace kolvari {

// A report line's pair of break counts as "%4d/%1d": `before` right-aligned
// in at least four characters, "/", `after` unpadded; neither is ever cut.
// Written digit by digit, so no locale can change it.
std::string FormatBreakPair(std::int32_t before, std::int32_t after);

}  // namespace kolvari

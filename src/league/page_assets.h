#pragma once

#include <string_view>

namespace kolvari::league {

// The page's one style sheet (light, dark, print) and its one script (sorting
// and filtering only: every table is complete without it).
extern const std::string_view kPageStyle;
extern const std::string_view kPageScript;

}  // namespace kolvari::league

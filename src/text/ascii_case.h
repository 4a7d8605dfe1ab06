#pragma once

#include <string_view>

namespace kolvari {

// Whether `a` and `b` are the same text when the letters A to Z are taken as
// a to z; every other byte compares as itself, whatever the locale.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace kolvari

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kolvari {

// UTF-8 text (a translation) as the program's 8-bit text for the windows:
// on Windows the ANSI code page (a letter it lacks shows as "?"), elsewhere
// UTF-8 itself.
std::string Utf8AsSystemText(std::string_view utf8);

// How many characters the 8-bit text `text` shows, for lining up columns.
std::size_t SystemTextLength(std::string_view text);

}  // namespace kolvari

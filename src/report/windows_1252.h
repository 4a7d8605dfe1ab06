#pragma once

#include <string>
#include <string_view>

namespace kolvari {

// The 8-bit text the game writes (Windows-1252) as UTF-8. The five bytes the
// code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1
// control characters of the same code, so every byte has a character and no
// text is lost.
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace kolvari

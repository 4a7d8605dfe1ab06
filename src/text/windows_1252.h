#pragma once

#include <string>
#include <string_view>

namespace kolvari {

// Racer names and the report built from them are 8-bit text of a Windows
// game: Windows-1252. This turns such bytes into UTF-8 for a screen or a
// file that wants Unicode; the bytes themselves are never changed elsewhere.
// Every byte has a code point, so nothing is lost or replaced: 0x00 to 0x7F
// and 0xA0 to 0xFF are the code points of the same number, 0x80 to 0x9F the
// code page's own characters, and the five bytes the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) the C1 control of the same
// number, as Windows itself maps them.
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace kolvari

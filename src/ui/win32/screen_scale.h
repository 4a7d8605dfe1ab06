#pragma once

#include "ui/win32/win32_api.h"

namespace kolvari::win32 {

// The windows' layouts and fonts are drawn for 96 dots per inch; the program
// declares itself DPI-aware and scales both to the screen's setting.
inline constexpr int kLayoutDotsPerInch = 96;

// The screen's dots per inch (LOGPIXELSY); 96 when it cannot be asked.
int ScreenDotsPerInch();

// `pixelsAt96` at `dotsPerInch`, rounded to the nearest pixel.
inline int ScaledTo(int pixelsAt96, int dotsPerInch) { return ::MulDiv(pixelsAt96, dotsPerInch, kLayoutDotsPerInch); }

// A font of the given character height in pixels (the em height, as a point
// size gives it at 96 dots per inch). Where the face is missing, the system
// takes one of the same pitch and family: a fixed-pitch one keeps columns
// aligned. Throws when no font can be made.
HFONT MakeFont(const char* face, int pixels, bool bold, DWORD charset, DWORD pitchAndFamily);

}  // namespace kolvari::win32

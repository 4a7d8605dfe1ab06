#pragma once

// The Windows API as the window uses it: the ANSI functions, 8-bit text in
// the system's code page throughout.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#undef UNICODE
#undef _UNICODE
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

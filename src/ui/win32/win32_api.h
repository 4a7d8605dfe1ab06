#pragma once

// The Windows API as the window uses it: the ANSI functions, 8-bit text in
// the system's code page throughout.
#undef UNICODE
#undef _UNICODE
#include "platform/win32/windows_api.h"
#include <commdlg.h>
#include <shellapi.h>

#pragma once

// GDI+ as the window uses it: its C++ classes over <windows.h> (which leaves
// out the COM declarations GDI+ needs, IStream among them).
#include "ui/win32/win32_api.h"
#include <objidl.h>
#include <gdiplus.h>

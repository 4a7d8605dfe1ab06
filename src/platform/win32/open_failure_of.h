#pragma once

#include "platform/open_failure.h"
#include "platform/win32/windows_api.h"

namespace kolvari {

// Why a file (CreateFile) or a folder (FindFirstFile, FindNextFile) could not
// be opened, from GetLastError. Two kinds of codes read differently for the
// two: a sharing or lock violation (another program holding a file, as the
// game does) refuses a file as permission denied; ERROR_DIRECTORY says of a
// folder that it is no folder. Either is another failure for the other.
OpenFailure OpenFailureOf(DWORD error, Opening opening);

}  // namespace kolvari

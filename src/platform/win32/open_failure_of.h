#pragma once

#include "platform/open_failure.h"
#include "platform/win32/windows_api.h"

namespace kolvari {

// What was being opened when the system refused.
enum class Opening : unsigned char { File, Folder };

// Why a file (CreateFile) or a folder (FindFirstFile, FindNextFile) could not
// be opened, from GetLastError. Only a file is shared with other programs, so
// a sharing or lock violation refuses a file's opening; ERROR_DIRECTORY says
// of a folder that it is no folder.
OpenFailure OpenFailureOf(DWORD error, Opening opening);

}  // namespace kolvari

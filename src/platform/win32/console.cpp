#include "platform/console.h"

#include "platform/win32/windows_api.h"

namespace kolvari {

bool StandardErrorIsTerminal() {
    // A console answers GetConsoleMode; a file, a pipe or NUL does not.
    DWORD mode = 0;
    const HANDLE handle = ::GetStdHandle(STD_ERROR_HANDLE);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

}  // namespace kolvari

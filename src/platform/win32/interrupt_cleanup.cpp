#include "platform/interrupt_cleanup.h"

#include "platform/win32/windows_api.h"

namespace kolvari {
namespace {

// The temporary files are opened with FILE_SHARE_DELETE: deleted while still
// open, each goes when the ending process closes it.
void Delete(const char* path) noexcept { ::DeleteFileA(path); }

BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
        RemoveRememberedTemporaryFiles(Delete);
        break;
    default:
        break;
    }
    return FALSE;  // the next handler, by default the end of the process
}

}  // namespace

void RemoveTemporaryFilesOnInterrupt() { ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

}  // namespace kolvari

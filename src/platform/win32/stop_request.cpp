#include "platform/stop_request.h"

#include <atomic>

#include "platform/interrupt_cleanup.h"
#include "platform/win32/windows_api.h"

namespace kolvari {
namespace {

std::atomic<bool> stopRequested {false};
std::atomic<Wakeup*> wakeupToNudge {nullptr};
HANDLE stopped = nullptr;

void Delete(const char* path) noexcept { ::DeleteFileA(path); }

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        if (stopRequested.exchange(true)) {
            RemoveRememberedTemporaryFiles(Delete);
            return FALSE;  // the second one: the next handler ends the process
        }
        if (Wakeup* wakeup = wakeupToNudge.load()) {
            wakeup->Wake();
        }
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        // The process ends when this returns: give the run at hand its end.
        stopRequested.store(true);
        if (Wakeup* wakeup = wakeupToNudge.load()) {
            wakeup->Wake();
        }
        ::WaitForSingleObject(stopped, 4000);
        RemoveRememberedTemporaryFiles(Delete);
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

void StopOnInterrupt(Wakeup& wakeup) {
    wakeupToNudge.store(&wakeup);
    if (stopped == nullptr) {
        stopped = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    }
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

bool StopRequested() noexcept { return stopRequested.load(); }

void ConfirmStopped() noexcept {
    if (stopped != nullptr) {
        ::SetEvent(stopped);
    }
}

}  // namespace kolvari

/*
 * Turns the first interrupt into a flag and a wake-up, and a second one into the end of the
 * process. StopOnInterrupt stores the wakeup and then installs the handler. The handler shares
 * just two atomics with the rest of the program, and StopRequested reads one of them.
 */
#include "platform/stop_request.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <unistd.h>

#include "platform/interrupt_cleanup.h"

namespace kolvari {
namespace {

std::atomic<bool> stopRequested {false};
std::atomic<Wakeup*> wakeupToNudge {nullptr};

void Unlink(const char* path) noexcept { ::unlink(path); }

extern "C" void OnStopInterrupt(int signal) {
    const int savedErrno = errno;
    // The exchange tests and sets in one step, so of two signals arriving together exactly one
    // counts as the first.
    if (stopRequested.exchange(true)) {
        // The second one: end now, as the interrupt would have.
        RemoveRememberedTemporaryFiles(Unlink);
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    } else if (Wakeup* wakeup = wakeupToNudge.load()) {
        wakeup->Wake();
    }
    errno = savedErrno;
}

}  // namespace

void StopOnInterrupt(Wakeup& wakeup) {
    // Stored before the handlers go in, so that the first signal finds it. Nothing here clears the
    // pointer: the wakeup must outlive the handlers.
    wakeupToNudge.store(&wakeup);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
            continue;  // started to ignore it (nohup): stays ignored
        }
        struct sigaction action {};
        action.sa_handler = OnStopInterrupt;
        ::sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
}

bool StopRequested() noexcept { return stopRequested.load(); }

void ConfirmStopped() noexcept {}

}  // namespace kolvari

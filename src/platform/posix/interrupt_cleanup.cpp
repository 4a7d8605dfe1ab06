#include "platform/interrupt_cleanup.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

#include "platform/posix/cleanup_signals.h"

namespace kolvari {
namespace {

void Unlink(const char* path) noexcept { ::unlink(path); }

extern "C" void OnInterrupt(int signal) {
    const int savedErrno = errno;
    RemoveRememberedTemporaryFiles(Unlink);
    // SA_RESETHAND has put back the default action: raised again, the signal
    // ends the process as it would have without this handler.
    ::raise(signal);
    errno = savedErrno;
}

}  // namespace

void RemoveTemporaryFilesOnInterrupt() {
    for (const int signal : kCleanupSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        ::sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
    // Past a file size limit (ulimit -f) the write fails with EFBIG instead:
    // the file is then abandoned and its temporary removed like any failed
    // write, and the message can say why.
    ::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace kolvari

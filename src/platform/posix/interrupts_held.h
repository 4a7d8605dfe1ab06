#pragma once

#include <csignal>
#include <pthread.h>

#include "platform/posix/cleanup_signals.h"

namespace kolvari {

// Holds back the interrupts that remove temporary files while one is made
// and remembered: in between, an interrupt would leave it behind.
class InterruptsHeld {
public:
    InterruptsHeld() {
        sigset_t held;
        ::sigemptyset(&held);
        for (const int signal : kCleanupSignals) {
            ::sigaddset(&held, signal);
        }
        ::pthread_sigmask(SIG_BLOCK, &held, &before_);
    }
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;
    ~InterruptsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

private:
    sigset_t before_ {};
};

}  // namespace kolvari

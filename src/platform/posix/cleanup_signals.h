#pragma once

#include <array>
#include <csignal>

namespace kolvari {

// The signals that end the process by default and after which its temporary
// files are removed: interrupts, hang-ups, the CPU-time limit, alarms and the
// user signals (which a batch system may send as a warning before a kill).
inline constexpr std::array<int, 7> kCleanupSignals = {SIGINT, SIGTERM, SIGHUP, SIGXCPU, SIGALRM, SIGUSR1, SIGUSR2};

}  // namespace kolvari

#pragma once

#include "platform/folder_watch.h"

namespace kolvari {

// A program that runs until it is told to stop: the interrupts (SIGINT,
// SIGTERM, SIGHUP; on Windows Ctrl+C, Ctrl+Break, the console closing) do not
// end it but set StopRequested and wake `wakeup`, so that it ends after the
// work at hand. A second interrupt ends the process at once, as the interrupt
// would have, after removing the temporary files remembered for that.
void StopOnInterrupt(Wakeup& wakeup);

bool StopRequested() noexcept;

// Said once the program is done: an interrupt that must wait for the end
// before it returns (the console closing on Windows) may now return.
void ConfirmStopped() noexcept;

}  // namespace kolvari

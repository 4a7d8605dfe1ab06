#pragma once

#include <string>

namespace kolvari {

// Temporary files that must not outlive an interrupted process. A file that
// is written before it takes its name is remembered while it exists; when the
// process is interrupted (SIGINT, SIGTERM, SIGHUP, SIGXCPU, SIGALRM,
// SIGUSR1, SIGUSR2; on Windows Ctrl+C,
// Ctrl+Break or the console closing) the remembered files are removed before
// the process ends as the interrupt would have ended it.

// Remembers `path`; returns the number that forgets it, or -1 when it cannot
// be remembered (too long a path, too many files at once).
int RememberTemporaryFile(const std::string& path) noexcept;

// Forgets a remembered file once it has taken its name or was removed. -1
// does nothing.
void ForgetTemporaryFile(int remembered) noexcept;

// Calls `remove` for every remembered file and forgets it. Async-signal-safe
// (only atomic operations besides `remove`), for the interrupt handlers.
void RemoveRememberedTemporaryFiles(void (*remove)(const char* path) noexcept) noexcept;

// Installs the handlers that remove the remembered files on an interrupt.
// An interrupt the process was started to ignore (nohup) stays ignored. On
// POSIX systems SIGXFSZ is ignored too: a write past the file size limit
// then fails as a write, and the file it was for is abandoned cleanly.
void RemoveTemporaryFilesOnInterrupt();

}  // namespace kolvari

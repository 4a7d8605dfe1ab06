/*
 * Tells whether the standard streams reach a terminal, how wide it is, and whether both reach the
 * same one.
 */
#include "platform/console.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolvari {

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

bool StandardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

std::size_t StandardErrorColumns() {
    winsize size {};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) {
        // Zero stands for an unknown width, as when the stream is redirected to a file.
        return 0;
    }
    return size.ws_col;
}

bool StandardOutputIsStandardErrorTerminal() {
    struct stat output {};
    struct stat error {};
    // st_rdev names the terminal device itself, so separately opened descriptors still match.
    return ::isatty(STDOUT_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1 && ::fstat(STDOUT_FILENO, &output) == 0 &&
           ::fstat(STDERR_FILENO, &error) == 0 && output.st_rdev == error.st_rdev;
}

}  // namespace kolvari

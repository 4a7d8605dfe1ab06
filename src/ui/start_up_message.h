#pragma once

#include <optional>
#include <string>

#include "ui/start_up_options.h"

namespace kolvari {

// What the program shows instead of its window: the usage for --help, the
// version for --version, or a usage error. Standard output (standard error
// for an error) on POSIX systems, a message box on Windows, where a window
// program has no console.
struct StartUpMessage {
    std::string text;   // 8-bit text, every line ending in "\n"
    bool isError = false;
    int exitStatus = 0;  // 0, or 2 for a usage error (as kolvari-dat)
};

// The message for `options`, written for `spelling`'s system; nothing when
// the window is to open.
std::optional<StartUpMessage> StartUpMessageFor(const StartUpOptions& options,
                                                OptionSpelling spelling = kNativeOptionSpelling);

// The version the build gives the project.
std::string ProgramVersion();

}  // namespace kolvari

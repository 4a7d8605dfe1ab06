#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kolvari {

// How the window's options may be written. Everywhere: --open, --lang,
// --help, --version. On Windows also /open and /lang (in any case) and /?;
// elsewhere a word beginning with "/" is a path.
enum class OptionSpelling { Posix, Windows };

#ifdef _WIN32
inline constexpr OptionSpelling kNativeOptionSpelling = OptionSpelling::Windows;
#else
inline constexpr OptionSpelling kNativeOptionSpelling = OptionSpelling::Posix;
#endif

// What the window's command line asks for.
struct StartUpOptions {
    enum class Action { Window, Help, Version, UsageError };

    Action action = Action::Window;
    // The race file to open at start. None without --open, and none when
    // --open is the last argument: a launcher that fills in "--open %f"
    // without a file starts the window empty.
    std::optional<std::string> openPath;
    // The arguments left when the options are taken out, argument 1 first:
    // the open dialog's file name, then the save dialog's.
    std::vector<std::string> positional;
    // The language asked for by --lang, as given; a code without a shipped
    // translation (or English) is a usage error.
    std::optional<std::string> language;
    std::string error;  // what is wrong, for a usage error
};

// Reads the arguments after the program's name:
//   [--open RACE.dat | --open=RACE.dat] [--lang CODE | --lang=CODE] [--help]
//   [--version] [--] [ARG1 [ARG2]]
// in any order. The word after --open or --lang is its value, whatever it
// looks like; a later --lang replaces an earlier one.
// "--" ends the options. Any other word, one beginning with "-" included,
// stays a positional argument.
// The first of --help, --version and a second --open decides the action.
StartUpOptions ParseStartUpOptions(const std::vector<std::string>& arguments,
                                   OptionSpelling spelling = kNativeOptionSpelling);

}  // namespace kolvari

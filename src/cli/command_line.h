#pragma once

#include <string>
#include <vector>

namespace kolvari::cli {

// What one call of kolvari-dat is asked to do.
struct CommandLine {
    enum class Action { Report, Help, Version, UsageError };

    Action action = Action::UsageError;
    std::string racePath;
    std::string reportPath;  // empty: the report goes to standard output
    std::string error;       // what is wrong with a bad command line
};

// Reads the arguments after the program's name:
//   [-o REPORT | -oREPORT | --output REPORT | --output=REPORT] RACE.dat
// plus -h/--help (on Windows also /?) and --version, which win when they
// come before any error.
// "--" ends the options; a lone "-" is a file name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace kolvari::cli

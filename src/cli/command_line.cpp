/*
 * Parses the arguments in one pass from left to right into a CommandLine. Help, version and option
 * errors return at once, so the first of them decides. Operands and the report name are gathered
 * meanwhile and judged after the loop.
 */
#include "cli/command_line.h"

#include <optional>
#include <utility>

namespace kolvari::cli {
namespace {

CommandLine Failed(std::string error) {
    CommandLine result;
    result.action = CommandLine::Action::UsageError;
    result.error = std::move(error);
    return result;
}

CommandLine Only(CommandLine::Action action) {
    CommandLine result;
    result.action = action;
    return result;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    std::optional<std::string> reportPath;
    std::vector<std::string> operands;
    bool optionsEnded = false;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
#ifdef _WIN32
        // Windows' own way of asking a program for its help.
        if (!optionsEnded && argument == "/?") {
            return Only(CommandLine::Action::Help);
        }
#endif
        // The empty test must precede argument[0]. An empty argument counts as an operand, not as
        // a missing one.
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            return Only(CommandLine::Action::Help);
        } else if (argument == "--version") {
            return Only(CommandLine::Action::Version);
        } else if (argument.starts_with("-o") || argument == "--output" || argument.starts_with("--output=")) {
            // The prefix test also takes the joined form, so "-o=x" names the file "=x".
            // "--output" does not start with "-o" and needs its own tests.
            std::string value;
            if (argument == "-o" || argument == "--output") {
                if (i + 1 == arguments.size()) {
                    return Failed("option '" + argument + "' needs a report file name");
                }
                // The next argument is taken whatever it looks like: "-o -h" names the file "-h"
                // and asks for no help.
                value = arguments[++i];
            } else if (argument.starts_with("--output=")) {
                value = argument.substr(std::string("--output=").size());
            } else {
                value = argument.substr(2);  // -oREPORT
            }
            // A second report option is refused even when it repeats the same name.
            if (reportPath) {
                return Failed("only one report file may be given");
            }
            if (value.empty()) {
                return Failed("the report file name is empty");
            }
            reportPath = value;
        } else {
            return Failed("unknown option '" + argument + "'");
        }
    }

    // Counted only after the loop, so that "a.dat b.dat -h" still gives the help.
    if (operands.empty()) {
        return Failed("no race file given");
    }
    if (operands.size() > 1) {
        return Failed("only one race file may be given");
    }
    CommandLine result;
    result.action = CommandLine::Action::Report;
    result.racePath = operands.front();
    // Empty here can only mean that no report option was given, as an empty name was refused
    // above.
    result.reportPath = reportPath.value_or(std::string());
    return result;
}

}  // namespace kolvari::cli

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kolvari::tools {

// How a helper program (make-random-races, the benchmarks) is called, for the
// messages that answer a bad command line the way kolvari-dat does.
struct ToolUsage {
    const char* program;      // "make-random-races"
    const char* synopsis;     // the lines after "Usage: ", each ending in "\n"
    const char* description;  // what --help prints after them
};

// "PROGRAM: ERROR", the usage and "Try 'PROGRAM --help' ..." on standard
// error; returns the exit status of a bad command line, 2.
int ToolUsageError(const ToolUsage& usage, const std::string& error);

// Prints the usage and the description on standard output; returns 0, or 1
// when they could not be written.
int PrintToolHelp(const ToolUsage& usage);

// True for -h and --help.
bool AsksForHelp(std::string_view argument);

// `text` as a whole number from `least` to `most`, decimal digits only
// ("1e3", "-1", "x" and "" are not); empty otherwise.
std::optional<std::uint64_t> WholeNumber(std::string_view text, std::uint64_t least, std::uint64_t most);

// The error for a value that is no such number: "the NAME must be a whole
// number from LEAST to MOST, not 'TEXT'".
std::string NotAWholeNumber(const char* name, std::string_view text, std::uint64_t least, std::uint64_t most);

}  // namespace kolvari::tools

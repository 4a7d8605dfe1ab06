/*
 * Turns command-line mistakes and help requests into messages, and returns the exit status to the
 * caller instead of ending the program. A number is checked by WholeNumber, and NotAWholeNumber
 * words the refusal, so both need the same limits.
 */
#include "tool_arguments/tool_arguments.h"

#include <charconv>
#include <cstdio>

namespace kolvari::tools {

int ToolUsageError(const ToolUsage& usage, const std::string& error) {
    std::fprintf(stderr, "%s: %s\nUsage: %sTry '%s --help' for more information.\n", usage.program, error.c_str(),
                 usage.synopsis, usage.program);
    return 2;
}

int PrintToolHelp(const ToolUsage& usage) {
    std::printf("Usage: %s%s", usage.synopsis, usage.description);
    // Flushing first brings out errors that buffering would hide until after the status is chosen.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: cannot write to standard output\n", usage.program);
        return 1;
    }
    return 0;
}

bool AsksForHelp(std::string_view argument) { return argument == "-h" || argument == "--help"; }

std::optional<std::uint64_t> WholeNumber(std::string_view text, std::uint64_t least, std::uint64_t most) {
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first non-digit: "1e3" yields 1 with `end` at the "e", hence the
    // comparison with the text's end. A number beyond 64 bits sets `error`.
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

std::string NotAWholeNumber(const char* name, std::string_view text, std::uint64_t least, std::uint64_t most) {
    return std::string("the ") + name + " must be a whole number from " + std::to_string(least) + " to " +
           std::to_string(most) + ", not '" + std::string(text) + "'";
}

}  // namespace kolvari::tools

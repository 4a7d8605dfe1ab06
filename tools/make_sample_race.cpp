// Writes the bundled sample race, a synthetic ride of our own making.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "race_builder/synthetic_ride.h"
#include "tool_arguments/tool_arguments.h"

namespace {

constexpr kolvari::tools::ToolUsage kUsage {
    "make-sample-race", "make-sample-race OUTPUT.dat\n",
    "Writes the bundled sample race, the same bytes on every system, to OUTPUT.dat,\n"
    "replacing a file of that name.\n"
    "\n"
    "  -h, --help show this help and exit\n"
    "\n"
    "Exit status: 0 the file was written, 1 it could not be written, 2 a bad\n"
    "command line.\n"};

}  // namespace

// The first help request or unknown option ends the run, and nothing is written until the whole
// command line has been accepted.
int main(int argc, char** argv) {
    std::vector<std::string> given;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (kolvari::tools::AsksForHelp(argument)) {
            return kolvari::tools::PrintToolHelp(kUsage);
        }
        // An option is never taken for the name of the file to write.
        if (argument.starts_with("-")) {
            // A lone "-" is refused too; a file whose name starts with a dash can be given as
            // "./-ride.dat".
            return kolvari::tools::ToolUsageError(kUsage, "unknown option '" + argument + "'");
        }
        given.push_back(argument);
    }
    // The count is checked after the loop, so "a.dat b.dat --help" prints the help and not an
    // error.
    if (given.empty()) {
        return kolvari::tools::ToolUsageError(kUsage, "no output file given");
    }
    if (given.size() > 1) {
        return kolvari::tools::ToolUsageError(kUsage, "too many arguments: '" + given[1] + "'");
    }
    try {
        // No argument but the path reaches this call, so the command line cannot change the ride.
        // A failure to build it or to write it ends with status 1.
        kolvari::testing::MakeSyntheticRide({}).WriteTo(given[0]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make-sample-race: %s\n", error.what());
        return 1;
    }
    return 0;
}

#pragma once

#include <ostream>
#include <string>

namespace kolvari::cli {

// The usage, the options and the exit statuses (-h, --help).
void PrintHelp(std::ostream& out);

// The program's name and version (--version).
void PrintVersion(std::ostream& out);

// A bad command line: `error` as a message, then the usage on `err`. Returns
// the exit status of a bad command line.
int UsageError(std::ostream& err, const std::string& error);

}  // namespace kolvari::cli

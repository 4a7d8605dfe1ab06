#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kolvari::cli {

// Exit statuses of kolvari-dat.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // the race file or the report file failed
inline constexpr int kExitUsage = 2;    // a bad command line

// Runs kolvari-dat with `arguments`, those after the program's name. The
// report goes to `out` (each line ending in "\n") or, with -o, to the report
// file; messages go to `err`. `decimalSeparator` is asked once, when the
// report is made. Returns the exit status.
int RunKolvariDat(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  const std::function<char()>& decimalSeparator);

// The same with the decimal separator of the user's regional settings.
int RunKolvariDat(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace kolvari::cli

#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "text/decimal_separator_text.h"

namespace kolvari::cli {

// Runs kolvari-dat with `arguments`, those after the program's name. The
// report goes to `out` (each line ending in "\n") or, with -o, to the report
// file, and so do the reports or the table of several race files; messages go
// to `err`. `decimalSeparator` is asked once, when the reports are made. No
// progress line is shown. Returns the exit status.
int RunKolvariDat(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  const std::function<DecimalSeparator()>& decimalSeparator);

// The same with the decimal separator of the user's regional settings, and
// with a progress line on `err` for many files when standard error is a terminal.
int RunKolvariDat(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace kolvari::cli

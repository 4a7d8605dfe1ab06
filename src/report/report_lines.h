#pragma once

#include <functional>
#include <string>

#include "analysis/race_summary.h"
#include "text/decimal_separator_text.h"

namespace kolvari {

// Builds the twenty report lines of `summary` in order and hands each to
// `emitLine` the moment it is complete, the empty lines included. With tab
// stops every eight columns every value stands in columns 41 to 48.
void ComposeReportLines(const RaceSummary& summary, DecimalSeparator decimalSeparator,
                        const std::function<void(const std::string&)>& emitLine);

}  // namespace kolvari

#pragma once

#include <string>

#include "analysis/race_summary.h"
#include "analysis/result_list.h"

namespace kolvari {

// Writes the twenty report lines of `summary`: appended to `results` when
// `path` is empty, otherwise written to the report file at `path` (each line
// followed by CR LF), after which "Times Saved\r" is appended to `results`.
// `decimalSeparator` is the user's regional decimal separator.
void ReportRace(const RaceSummary& summary, const std::string& path, ResultList& results,
                char decimalSeparator);

// The same, with the decimal separator of the user's regional settings now.
void ReportRace(const RaceSummary& summary, const std::string& path, ResultList& results);

}  // namespace kolvari

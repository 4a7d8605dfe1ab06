#pragma once

#include <string>

#include "analysis/race_summary.h"
#include "report/result_list.h"
#include "platform/whole_file.h"
#include "text/decimal_separator_text.h"

namespace kolvari {

// The line added after the report file was written and closed.
inline constexpr const char* kTimesSaved = "Times Saved\r";

// Writes the twenty report lines of `summary`: appended to `results` when
// `path` is empty, otherwise written to the report file at `path` (each line
// followed by CR LF), whole or not at all, after which "Times Saved\r" is
// appended to `results`. `decimalSeparator` is the user's regional decimal
// separator. When the file cannot be created or written, its failure line
// ("Can't create file PATH", "Can't write file PATH") takes the place of
// "Times Saved\r". The list is never cleared. Returns how the report file's
// writing ended (Written when there is no file).
FileWriteOutcome ReportRace(const RaceSummary& summary, const std::string& path, ResultList& results,
                            DecimalSeparator decimalSeparator);

// The same, with the decimal separator of the user's regional settings now.
FileWriteOutcome ReportRace(const RaceSummary& summary, const std::string& path, ResultList& results);

}  // namespace kolvari

#pragma once

#include <string>

#include "analysis/race_summary.h"
#include "analysis/result_list.h"

namespace kolvari {

// The line added after the report file was written and closed.
inline constexpr const char* kTimesSaved = "Times Saved\r";
// Followed by the report file's path: the file could not be created.
inline constexpr const char* kCantCreateFile = "Can't create file ";
// Followed by the report file's path: a write to the file or its closing
// failed; a file that was there keeps its old content.
inline constexpr const char* kCantWriteFile = "Can't write file ";

// Writes the twenty report lines of `summary`: appended to `results` when
// `path` is empty, otherwise written to the report file at `path` (each line
// followed by CR LF), after which "Times Saved\r" is appended to `results`.
// `decimalSeparator` is the user's regional decimal separator.
// When the file cannot be created, "Can't create file " + path is the only
// line added; when a write or the closing fails, "Can't write file " + path
// takes the place of "Times Saved\r". The list is never cleared.
void ReportRace(const RaceSummary& summary, const std::string& path, ResultList& results,
                char decimalSeparator);

// The same, with the decimal separator of the user's regional settings now.
void ReportRace(const RaceSummary& summary, const std::string& path, ResultList& results);

}  // namespace kolvari

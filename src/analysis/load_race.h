#pragma once

#include <string>

#include "analysis/load_outcome.h"
#include "analysis/race_summary.h"
#include "analysis/race_trace.h"
#include "platform/byte_source.h"

namespace kolvari {

// The failure lines of a load, one for each failed LoadStatus (FailureLine).
inline constexpr const char* kCannotOpenInputFile = "Cannot open input file";
inline constexpr const char* kInputFileIsEmpty = "Input file is empty";
inline constexpr const char* kWrongFile = "Wrong file";

// Reads the race file at `path` into `summary`; returns how the load ended
// (its failure line is FailureLine(outcome.status)). A load that stops early
// leaves the fields it had not reached as they were. The file is opened for
// reading only. With `trace`, every frame read is also recorded there as the
// step rules saw it (the trace is emptied first); the summary's figures are
// the same either way.
LoadOutcome LoadRaceFile(const std::string& path, RaceSummary& summary, RaceTrace* trace = nullptr);

// The part of a load after the file was opened and dated: the header, the
// name, the three ticks and the frames of `source`.
LoadOutcome ReadRaceContent(ByteSource& source, RaceSummary& summary, RaceTrace* trace);

}  // namespace kolvari

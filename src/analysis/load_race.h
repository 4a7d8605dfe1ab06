#pragma once

#include <cstddef>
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

inline constexpr std::size_t kNoTraceLimit = static_cast<std::size_t>(-1);

// Reads the race file at `path` into `summary`; returns how the load ended
// (its failure line is FailureLine(outcome.status)). A load that stops early
// leaves the fields it had not reached as they were. The file is opened for
// reading only. With `trace`, every frame read is also recorded there as the
// step rules saw it (the trace is emptied first); the summary's figures are
// the same either way.
//
// `traceLimit` caps the frames the trace may hold: past it the trace stops
// (outcome.traceCut) and the rest of the file is read for the summary alone,
// so that a file claiming gigabytes takes no more memory than the limit.
LoadOutcome LoadRaceFile(const std::string& path, RaceSummary& summary, RaceTrace* trace = nullptr,
                         std::size_t traceLimit = kNoTraceLimit);

// The part of a load after the file was opened and dated: the header, the
// name, the three ticks and the frames of `source`.
LoadOutcome ReadRaceContent(ByteSource& source, RaceSummary& summary, RaceTrace* trace,
                            std::size_t traceLimit = kNoTraceLimit);

}  // namespace kolvari

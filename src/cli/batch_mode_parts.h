#pragma once

#include <optional>

#include "batch/batch_run.h"
#include "cli/batch_output.h"
#include "cli/modes.h"

namespace kolvari::cli {

// What the modes over many race files (the rows and the league page) share.

// Standard output, or the file of -o created or replaced; empty, with the
// cause on the error stream, when that file cannot be created.
std::optional<BatchOutput> OpenBatchOutput(const ModeContext& context);

// The settings of a run over the race files but its work: the jobs (-j, else
// every core) and the progress line (on a terminal, for more than a few
// files, unless -q or the output goes to that same terminal).
batch::BatchSettings BatchSettingsFor(const ModeContext& context, bool outputOnThatTerminal);

// Says on the error stream that the output could not be written.
void ReportOutputUnwritten(const ModeContext& context, const BatchOutput& output);

}  // namespace kolvari::cli

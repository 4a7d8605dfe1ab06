#pragma once

#include <string>

#include "analysis/race_summary.h"
#include "compare/run_comparison.h"
#include "ui/loaded_run.h"

namespace kolvari {

// The run view's comparison apart from the view itself: the reference race
// file as its load left it, and the lines the view shows about it.

// A reference load: the race file the shown run is compared with, or the
// line that says why it is missing.
struct ReferenceLoad {
    SharedRun run;   // nullptr when it did not load
    std::string failure;
};

// Loads the race file at `path` with its trace, from a fresh summary. A file
// that does not load, or an error that stops the load, gives the failure line
// in the main window's words ("... could not be loaded: Wrong file.").
ReferenceLoad LoadReferenceRun(const std::string& path);

// "The two runs were recorded on different tracks: A and B." when the
// comparison of `run` with `reference` found the recognised tracks differ
// (they are compared all the same), or the line that says which run's track
// was not identified; else empty.
std::string DifferentTracksLine(const RunComparison& comparison, const RaceSummary& reference,
                                const RaceSummary& run);

}  // namespace kolvari

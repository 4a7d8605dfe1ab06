#pragma once

#include <memory>
#include <string>

#include "analysis/load_outcome.h"
#include "analysis/race_summary.h"
#include "analysis/race_trace.h"

namespace kolvari {

// A race file as its load left it: the main window's last run, or the run
// view's reference. Made once and never changed, it is shared by whoever
// shows or draws it: a picture built on another thread holds the run it
// draws, so nothing waits for it when the main window opens the next one.
struct LoadedRun {
    std::string path;
    LoadOutcome outcome;    // Interrupted when an error stopped the load
    RaceSummary summary;    // the summary right after the load
    RaceTrace trace;        // every frame read
};

using SharedRun = std::shared_ptr<const LoadedRun>;

}  // namespace kolvari

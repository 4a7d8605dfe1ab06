/*
 * Gives picture tests two races that were written to disk, loaded back and aligned, ready to draw
 * together.
 */
#pragma once

#include "compare/run_alignment.h"
#include "pictures/drawn_runs.h"
#include "pictures/loaded_run.h"
#include "race_builder/compared_rides.h"

namespace kolvari::testing {

// The pair of tools/race_builder/compared_rides, loaded and lined up.
struct LoadedPair {
    LoadedRun reference = LoadBuilt(MakeComparedRides().reference);
    LoadedRun run = LoadBuilt(MakeComparedRides().run);
    // Must stay declared after both runs: members initialise in declaration order, and the
    // alignment reads them.
    RunAlignment alignment = AlignRuns(reference.summary, reference.trace, run.summary, run.trace);

    // Hands out addresses of this object's members, so the pair must outlive the result.
    pictures::DrawnRuns Runs() const {
        return {{{&reference.summary, &reference.trace, "Reference (ref.dat)"},
                 {&run.summary, &run.trace, "Challenger (run.dat)"}},
                &alignment};
    }
};

}  // namespace kolvari::testing

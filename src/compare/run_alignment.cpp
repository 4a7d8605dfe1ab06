/*
 * Gathers what a comparison's pictures need: each run's route distances come first because the
 * time delta is computed from them, then the split deltas are taken from CompareRuns.
 */
#include "compare/run_alignment.h"

#include "compare/run_comparison.h"

namespace kolvari {

RunAlignment AlignRuns(const RaceSummary& reference, const RaceTrace& referenceTrace, const RaceSummary& run,
                       const RaceTrace& runTrace) {
    RunAlignment alignment;
    alignment.referenceDistances = DistancesFromStart(reference, referenceTrace);
    alignment.runDistances = DistancesFromStart(run, runTrace);
    alignment.delta = TimeDeltaOverDistance(reference, referenceTrace, alignment.referenceDistances, run, runTrace,
                                            alignment.runDistances);
    const RunComparison comparison = CompareRuns(reference, run);
    // Without a checkpoint split the optional stays empty; the finish needs no such test, as
    // CompareRuns always adds that row.
    if (const SplitRow* checkpoint = comparison.CheckpointSplit()) {
        alignment.checkpointDelta = checkpoint->delta;
    }
    alignment.finishDelta = comparison.FinishSplit().delta;
    return alignment;
}

}  // namespace kolvari

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/race_summary.h"
#include "analysis/race_trace.h"
#include "compare/time_delta.h"

namespace kolvari {

// Two runs lined up by the distance along each one's own route: what the
// pictures of a comparison draw, worked out once for the two traces.
struct RunAlignment {
    // Every frame's route distance since its run's start (DistancesFromStart).
    std::vector<double> referenceDistances;
    std::vector<double> runDistances;
    // The run's time minus the reference's along the reference's route
    // (TimeDeltaOverDistance).
    std::vector<DeltaPoint> delta;
    // The split deltas in ticks, run minus reference: at the checkpoint when
    // both runs have one, and at the finish (CompareRuns).
    std::optional<std::int64_t> checkpointDelta;
    std::int64_t finishDelta = 0;
};

RunAlignment AlignRuns(const RaceSummary& reference, const RaceTrace& referenceTrace, const RaceSummary& run,
                       const RaceTrace& runTrace);

}  // namespace kolvari

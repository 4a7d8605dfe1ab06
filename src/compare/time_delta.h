#pragma once

#include <vector>

#include "analysis/race_summary.h"
#include "analysis/race_trace.h"

namespace kolvari {

// One point of the time-delta curve: at `distance` metres along the
// reference's route since its start, the run was `seconds` behind the
// reference (negative: ahead).
struct DeltaPoint {
    double distance = 0.0;
    double seconds = 0.0;
};

// The distance ridden along a run's route up to each frame of its trace: the
// ordinary steps summed, breaks (jumps of the recorded position) excluded.
std::vector<double> RouteDistances(const RaceTrace& trace);

// The route distance of every frame since the run's start tick (the frame of
// that tick, or the nearest one inside the trace): RouteDistances less the
// distance at the start, negative before it.
std::vector<double> DistancesFromStart(const RaceSummary& summary, const RaceTrace& trace);

// The run's time minus the reference's at every point of the reference's
// route from its start to its finish. The two runs are aligned by distance
// along their own routes, stretched piecewise so that their start, checkpoint
// (when both have one) and finish line up; between frames the time is
// interpolated linearly. Positions in space are never matched: a route may
// pass the same place twice. One point per reference frame that moved on;
// empty when either trace does not reach its start.
std::vector<DeltaPoint> TimeDeltaOverDistance(const RaceSummary& reference, const RaceTrace& referenceTrace,
                                              const RaceSummary& run, const RaceTrace& runTrace);

// The same from the distances since the start that DistancesFromStart gave
// for each trace.
std::vector<DeltaPoint> TimeDeltaOverDistance(const RaceSummary& reference, const RaceTrace& referenceTrace,
                                              const std::vector<double>& referenceDistances, const RaceSummary& run,
                                              const RaceTrace& runTrace, const std::vector<double>& runDistances);

}  // namespace kolvari

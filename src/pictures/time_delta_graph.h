#pragma once

#include "pictures/drawn_runs.h"
#include "pictures/picture_model.h"

namespace kolvari::pictures {

struct DeltaGraph {
    Picture picture;
    bool hasPoints = false;   // false: the picture only says there is nothing to draw
};

// The time delta of the second run against the first over the first's
// distance, from the alignment (RunAlignment::delta): x in metres from the
// reference's start, y the run's time minus the reference's in seconds (below
// the zero line: the run was ahead), the reference's checkpoint and finish
// marked with the splits' deltas. One run alone has no delta: the picture
// says so.
DeltaGraph BuildTimeDeltaGraph(const DrawnRuns& runs, int width, int height);

}  // namespace kolvari::pictures

#pragma once

#include "analysis/race_summary.h"
#include "analysis/race_trace.h"
#include "pictures/drawn_runs.h"
#include "pictures/picture_geometry.h"
#include "pictures/picture_model.h"

namespace kolvari::pictures {

struct SpeedGraph {
    Picture picture;
    GraphGeometry geometry;
    bool hasFrames = false;   // false: the picture only says there is nothing to draw
};

// The speed of the runs (y km/h). One run is drawn over its race time (x
// seconds, 0 at the start); two runs over the distance along each run's own
// route (x metres, 0 at each one's start, from the alignment), each in its
// colour with a legend naming it. Each speed line joins the run's ordinary
// steps (and the slow step of a speed break); it is thinned to at most two
// points per pixel column of the plot (the least and the greatest speed
// there). Spikes are grey rings apart from the line, clipped at its top;
// every distance break (red triangle at the top, a row a run) and speed break
// (purple diamond at its speed) is marked where it happened (beyond 1,000 of
// a kind they merge, breaks a pixel column, spikes a pixel: see
// MarkMerger), and each run's
// start, checkpoint (when CheckpointTick is not 0) and finish are vertical
// lines, each when its tick lies among the frames read: the first run's words
// along the bottom, the second's along the top. The geometry's ticks are
// those of the first run with frames.
SpeedGraph BuildSpeedGraph(const DrawnRuns& runs, int width, int height);

// The speed graph of one run, in the words `texts` (nullptr: English).
SpeedGraph BuildSpeedGraph(const RaceSummary& summary, const RaceTrace& trace, int width, int height,
                           const PictureTexts* texts = nullptr);

}  // namespace kolvari::pictures

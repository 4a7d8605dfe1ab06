#pragma once

#include <optional>

#include "analysis/race_summary.h"
#include "analysis/race_trace.h"
#include "pictures/drawn_runs.h"
#include "pictures/picture_geometry.h"
#include "pictures/picture_model.h"

namespace kolvari::pictures {

// The plane of the two axes along which the route spreads most (the span of
// the positions that are on the map); on equal spans the earlier of XY, XZ,
// YZ.
MapPlane WidestPlane(const RaceTrace& trace);

struct RouteMap {
    Picture picture;
    MapGeometry geometry;
    bool hasFrames = false;   // false: no position to draw; the picture says so
};

// The routes of the runs seen from above in `plane` (the first run's
// WidestPlane when not given), all at one scale. Each line joins the mapped
// positions of a run, broken at every distance break and every position left
// out; a point that falls in the same pixel as the last one drawn (same
// colour) is dropped. One run's route is coloured by the speed of each step,
// with the colour key right of the plot (SpeedBandColour); two runs are each
// drawn in their colour with a legend naming them. The start, checkpoint and
// finish are marked where the rider was at those ticks, every distance and
// speed break where it happened (merged beyond 1,000 of a kind, see
// MarkMerger; a route of more than kLongRouteFrames frames is thinned
// further, see RouteLine); a scale bar in metres stands below the plot.
RouteMap BuildRouteMap(const DrawnRuns& runs, int width, int height, std::optional<MapPlane> plane = std::nullopt);

// The route map of one run, in the words `texts` (nullptr: English).
RouteMap BuildRouteMap(const RaceSummary& summary, const RaceTrace& trace, int width, int height,
                       std::optional<MapPlane> plane = std::nullopt, const PictureTexts* texts = nullptr);

}  // namespace kolvari::pictures

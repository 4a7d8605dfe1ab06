#pragma once

#include <optional>
#include <string>

#include "compare/run_alignment.h"
#include "pictures/drawn_runs.h"
#include "pictures/route_map.h"
#include "pictures/run_label.h"
#include "pictures/speed_graph.h"
#include "pictures/time_delta_graph.h"

namespace kolvari::pictures {

// A comparison as the run view and kolvari-dat draw it: the reference (run 1)
// and the run compared with it (run 2), with how compare/ lined them up. The
// entry points below hand the two runs to the one builder of each picture.
struct RunPair {
    DrawnRun reference;
    DrawnRun run;
    // AlignRuns of the two summaries and traces; the speed graph and the time
    // delta need it, the map does not.
    const RunAlignment* alignment = nullptr;
    // The words drawn; nullptr: English.
    const PictureTexts* texts = nullptr;
};

// BuildSpeedGraph, BuildRouteMap and BuildTimeDeltaGraph of the two runs.
SpeedGraph BuildComparedSpeedGraph(const RunPair& runs, int width, int height);
RouteMap BuildComparedRouteMap(const RunPair& runs, int width, int height,
                               std::optional<MapPlane> plane = std::nullopt);
DeltaGraph BuildTimeDeltaGraph(const RunPair& runs, int width, int height);

}  // namespace kolvari::pictures

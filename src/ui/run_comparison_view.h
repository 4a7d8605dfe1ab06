#pragma once

#include <functional>
#include <optional>
#include <string>

#include "analysis/race_summary.h"
#include "analysis/race_trace.h"
#include "compare/run_comparison.h"
#include "pictures/compared_pictures.h"

namespace kolvari {

// The run view's comparison apart from the view itself: the reference race
// file as its load left it, the lines the view shows about it, and the
// builders of the two-run pictures.

// The race file the shown run is compared with.
struct ReferenceRun {
    std::string path;
    RaceSummary summary;
    RaceTrace trace;
};

// A reference load: the run, or the line that says why it is missing.
struct ReferenceLoad {
    std::optional<ReferenceRun> run;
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

// What draws the pictures of two runs; the run view takes the pictures' own
// unless told otherwise (tests record what each is asked for).
struct ComparedPictureBuilders {
    std::function<pictures::SpeedGraph(const pictures::RunPair& runs, int width, int height)> graph;
    std::function<pictures::RouteMap(const pictures::RunPair& runs, int width, int height, pictures::MapPlane plane)>
        map;
    std::function<pictures::DeltaGraph(const pictures::RunPair& runs, int width, int height)> delta;

    // BuildComparedSpeedGraph, BuildComparedRouteMap and BuildTimeDeltaGraph.
    static ComparedPictureBuilders Drawn();
};

}  // namespace kolvari

#pragma once

#include <optional>
#include <string>

#include "analysis/race_summary.h"
#include "analysis/race_trace.h"
#include "pictures/picture_model.h"
#include "pictures/route_map.h"
#include "pictures/speed_graph.h"

namespace kolvari::pictures {

// Two runs drawn together: the reference (run 1) and the run compared with it
// (run 2). Every item of the run carries run 2, so its marks are written with
// data-run="2"; the class names are those of the one-run pictures.

// One of the two runs: what LoadRaceFile gave for its file, and the words the
// legend names it by.
struct ComparedRun {
    const RaceSummary* summary = nullptr;
    const RaceTrace* trace = nullptr;
    std::string label;   // UTF-8, see RunLabel
};

struct RunPair {
    ComparedRun reference;
    ComparedRun run;
};

// The legend's name of a run: the racer's name (UTF-8, from the file's
// Windows-1252) and the file's name without its folders, "Racer (run.dat)".
std::string RunLabel(const RaceSummary& summary, const std::string& path);

// The speed of both runs over the distance along each run's own route (x in
// metres, y in km/h), in two colours with a legend; marks as in the one-run
// graph, each run's own.
SpeedGraph BuildComparedSpeedGraph(const RunPair& runs, int width, int height);

// Both routes on one map at one scale, each in its own colour, with a legend;
// the plane is the reference's widest unless given.
RouteMap BuildComparedRouteMap(const RunPair& runs, int width, int height,
                               std::optional<MapPlane> plane = std::nullopt);

// The time delta over the reference's distance (TimeDeltaOverDistance): x in
// metres from the reference's start, y the run's time minus the reference's
// in seconds (below the zero line: the run was ahead), the checkpoint and the
// finish marked.
struct DeltaGraph {
    Picture picture;
    bool hasPoints = false;   // false: the picture only says there is nothing to draw
};
DeltaGraph BuildTimeDeltaGraph(const RunPair& runs, int width, int height);

// The size of the time-delta graph kolvari-dat writes (--delta); --graph and
// --map with --compare have the one-run sizes (kGraphSvgWidth, ...).
inline constexpr int kDeltaSvgWidth = 960;
inline constexpr int kDeltaSvgHeight = 420;

// The SVG documents kolvari-dat writes with --compare: --graph, --map and --delta.
std::string ComparedGraphSvg(const RunPair& runs);
std::string ComparedMapSvg(const RunPair& runs);
std::string TimeDeltaSvg(const RunPair& runs);

}  // namespace kolvari::pictures

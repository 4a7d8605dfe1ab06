#pragma once

#include <optional>
#include <string>

#include "analysis/race_summary.h"
#include "analysis/race_trace.h"
#include "pictures/drawn_runs.h"
#include "pictures/picture_geometry.h"

namespace kolvari::pictures {

// The pictures of a run, and of two compared, as SVG documents, for files and
// for other tools. `summary` and `trace` are what LoadRaceFile gave for one
// race file (the trace may be empty: the picture then says there is nothing
// to draw). Sizes are in pixels and brought into [kMinPictureWidth or
// kMinPictureHeight, kMaxPictureSide]. The class names and data-tick
// attributes are described at PictureToSvg and BuildSpeedGraph /
// BuildRouteMap.

std::string SpeedGraphSvg(const RaceSummary& summary, const RaceTrace& trace, int width, int height);
std::string RouteMapSvg(const RaceSummary& summary, const RaceTrace& trace, int width, int height,
                        std::optional<MapPlane> plane = std::nullopt);

// The sizes of the pictures kolvari-dat writes; --graph and --map with
// --compare have the one-run sizes.
inline constexpr int kGraphSvgWidth = 960;
inline constexpr int kGraphSvgHeight = 420;
inline constexpr int kMapSvgWidth = 960;
inline constexpr int kMapSvgHeight = 720;
inline constexpr int kDeltaSvgWidth = 960;
inline constexpr int kDeltaSvgHeight = 420;

// The speed graph at kGraphSvgWidth x kGraphSvgHeight (kolvari-dat --graph).
std::string RaceGraphSvg(const RaceSummary& summary, const RaceTrace& trace);
// The route map at kMapSvgWidth x kMapSvgHeight in the widest plane (kolvari-dat --map).
std::string RaceMapSvg(const RaceSummary& summary, const RaceTrace& trace);

// The SVG documents kolvari-dat writes of one run or two (--compare): --graph,
// --map and --delta, each from its picture's one builder.
std::string GraphSvg(const DrawnRuns& runs);
std::string MapSvg(const DrawnRuns& runs);
std::string TimeDeltaSvg(const DrawnRuns& runs);

}  // namespace kolvari::pictures

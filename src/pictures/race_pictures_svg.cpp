/*
 * Turns run data into SVG text in two steps: a builder lays out the picture at a given size, then
 * PictureToSvg writes it out. The geometry and the flag for an empty picture, which the builders
 * also return, are dropped here. The fixed-size functions for one run go through those that take a
 * size, while those for DrawnRuns call the builders directly.
 */
#include "pictures/race_pictures_svg.h"

#include "pictures/route_map.h"
#include "pictures/speed_graph.h"
#include "pictures/time_delta_graph.h"
#include "pictures/svg_writer.h"

namespace kolvari::pictures {

std::string SpeedGraphSvg(const RaceSummary& summary, const RaceTrace& trace, int width, int height) {
    return PictureToSvg(BuildSpeedGraph(summary, trace, width, height).picture);
}

std::string RouteMapSvg(const RaceSummary& summary, const RaceTrace& trace, int width, int height,
                        std::optional<MapPlane> plane) {
    return PictureToSvg(BuildRouteMap(summary, trace, width, height, plane).picture);
}

std::string RaceGraphSvg(const RaceSummary& summary, const RaceTrace& trace) {
    return SpeedGraphSvg(summary, trace, kGraphSvgWidth, kGraphSvgHeight);
}

std::string RaceMapSvg(const RaceSummary& summary, const RaceTrace& trace) {
    // Passes no plane, so BuildRouteMap gets nullopt and chooses one itself.
    return RouteMapSvg(summary, trace, kMapSvgWidth, kMapSvgHeight);
}

std::string GraphSvg(const DrawnRuns& runs) {
    return PictureToSvg(BuildSpeedGraph(runs, kGraphSvgWidth, kGraphSvgHeight).picture);
}

std::string MapSvg(const DrawnRuns& runs) {
    return PictureToSvg(BuildRouteMap(runs, kMapSvgWidth, kMapSvgHeight).picture);
}

std::string TimeDeltaSvg(const DrawnRuns& runs) {
    return PictureToSvg(BuildTimeDeltaGraph(runs, kDeltaSvgWidth, kDeltaSvgHeight).picture);
}

}  // namespace kolvari::pictures

#pragma once

#include <cstdint>
#include <optional>

#include "analysis/position.h"
#include "analysis/race_summary.h"
#include "analysis/race_trace.h"
#include "pictures/picture_model.h"

namespace kolvari::pictures {

// The plane the route is seen in: the first axis runs to the right, the
// second upwards. The file does not say which axis is up.
enum class MapPlane : std::uint8_t { XY, XZ, YZ };

// "x-y", "x-z" or "y-z".
const char* PlaneName(MapPlane plane);

// The plane of the two axes along which the route spreads most (the span of
// the positions that are on the map); on equal spans the earlier of XY, XZ,
// YZ.
MapPlane WidestPlane(const RaceTrace& trace);

// Whether a frame's position is on the map: a position with a coordinate that
// reads as 0 is incomplete and left out.
bool IsMapped(const Position& position);

// How positions map onto the map's picture: equal scale on both axes.
struct MapGeometry {
    MapPlane plane = MapPlane::XY;
    double pixelsPerMetre = 1.0;
    double centreAcross = 0.0;   // metres along the first axis at the plot's centre
    double centreUp = 0.0;       // metres along the second axis
    double plotLeft = 0.0;
    double plotTop = 0.0;
    double plotWidth = 1.0;
    double plotHeight = 1.0;

    Point ToPicture(const Position& position) const;
};

struct RouteMap {
    Picture picture;
    MapGeometry geometry;
    bool hasFrames = false;   // false: no position to draw; the picture says so
};

// Number of colour bands of the route and its key.
inline constexpr int kSpeedBands = 8;

// The colour of a speed on the route, from blue (slow) to red (fast);
// `topSpeed` is the key's upper end.
Colour SpeedBandColour(double speed, double topSpeed);

// The route seen from above in `plane` (WidestPlane when not given). The line
// joins the mapped positions, coloured by the speed of each step, broken at
// every distance break and every position left out; a point that falls in
// the same pixel as the last one drawn (same colour) is dropped. The start,
// checkpoint and finish are marked where the rider was at those ticks, every
// distance and speed break where it happened; a scale bar in metres and the
// colour key stand below and right of the plot.
RouteMap BuildRouteMap(const RaceSummary& summary, const RaceTrace& trace, int width, int height,
                       std::optional<MapPlane> plane = std::nullopt);

// The frame of `trace` at `tick`, or nullptr when there is none.
const TraceFrame* FrameAtTick(const RaceTrace& trace, std::int32_t tick);

}  // namespace kolvari::pictures
